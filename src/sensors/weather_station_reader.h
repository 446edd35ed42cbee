// A U-II weather station on the sensor port: its latest record becomes the own station's
// weather, and a changed report makes the own position report due early.
//   *32A0400000010
#pragma once

namespace qeva {

struct Station;
struct Platform;
struct RawWeather;

// Reads what the station sent; the latest complete record goes into the own record, left in the
// pending store buffer (a copy of the own record when there was none), which the main loop
// stores as the own station.
void read_weather_station(Station& st, Platform& pf);
// The own weather text changed (or the wind is above the alarm limit): the own report goes out
// at the next transmit cycle unless it is due within the sensor transmit period anyway.
void note_own_weather(Station& st, Platform& pf, const RawWeather& w);

}  // namespace qeva
