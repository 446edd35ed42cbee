// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/station_commands.h"

namespace qeva {

void show_tracked_station(Station&, Platform&) {}
void show_next_weather_station(Station&, Platform&) {}
void show_next_entry(Station&, Platform&, int) {}
void move_hooked_station(Station&, Platform&) {}
void find_station_command(Station&, Platform&) {}

}  // namespace qeva
