// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/gps_input.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void flush_pending_report(Station&, Platform&) {}
void gps_poll(Station&, Platform&) {}
void clear_fix_taken(Station&) {}

}  // namespace qeva
