// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/outgoing_messages.h"

namespace qeva {

void compose_message(Station&, Platform&) {}
void erase_message_line(Station&, Platform&) {}

}  // namespace qeva
