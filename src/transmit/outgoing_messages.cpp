// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/outgoing_messages.h"

namespace qeva {

void compose_message(Station&, Platform&) {}
void erase_message_line(Station&, Platform&) {}
void message_pass(Station&, Platform&, const std::string&) {}
void outgoing_midnight_reset(Station&) {}
void outgoing_bring_forward(Station&, double, double) {}

}  // namespace qeva
