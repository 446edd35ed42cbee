// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/hooked_station.h"

#include "maps/map_hooks.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void show_alarm_station(Station&, Platform&) {}

void hook_at_cursor(Station&, Platform&) {}

}  // namespace qeva
