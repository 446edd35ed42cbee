// The weather commands of the WX menu: the alarms dialogue and entering the own weather.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// The alarm limits dialogue.
void weather_alarms(Station& st, Platform& pf);
// Own weather data entry; the own station is redrawn by the caller.
void enter_own_weather(Station& st, Platform& pf);

}  // namespace qeva
