// Reading a weather station on the sensor port into a station record.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Reads the station's data into the pending store buffer.
void read_weather_station(Station& st, Platform& pf);

}  // namespace qeva
