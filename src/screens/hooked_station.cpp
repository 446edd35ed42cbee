// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/hooked_station.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void show_alarm_station(Station&, Platform&) {}

}  // namespace qeva
