// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/weather_commands.h"

namespace qeva {

void weather_alarms(Station&, Platform&) {}
void enter_own_weather(Station&, Platform&) {}

}  // namespace qeva
