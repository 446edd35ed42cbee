// The weather commands of the WX menu: the alarms dialogue and entering the own weather by hand.
// A hand entry writes the own record from column 44:
//   "_090/012/T -5/D-10/R05/B992/WX rept"
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The alarm limits dialogue: shows the limits, changes one, or clears a raised alarm.
void weather_alarms(Station& st, Platform& pf);
// The five limits on the second-last row.
std::string alarm_limits_text(const Station& st);
// Own weather data entry; the own station is redrawn by the caller.
void enter_own_weather(Station& st, Platform& pf);

}  // namespace qeva
