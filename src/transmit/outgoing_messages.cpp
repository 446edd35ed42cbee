// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/outgoing_messages.h"

namespace qeva {

void compose_message(Station&, Platform&) {}
void erase_message_line(Station&, Platform&) {}
void message_pass(Station&, Platform&, const std::string&) {}

}  // namespace qeva
