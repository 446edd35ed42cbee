// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/transmit_commands.h"

namespace qeva {

void transmit_command(Station&, Platform&) {}
void enter_beacon_text(Station&, Platform&) {}
void query_command(Station&, Platform&) {}

}  // namespace qeva
