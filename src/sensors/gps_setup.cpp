// Placeholder body: replaced by the sensor subsystem's dialogue.
#include "sensors/gps_setup.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void ask_gps_periods(Station&, Platform&) {}

}  // namespace qeva
