// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/transmit_cycle.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void set_first_transmit_times(Station&, Platform&) {}
void run_transmit_scheduler(Station&, Platform&) {}
void run_netcon_cycle(Station&, Platform&) {}

}  // namespace qeva
