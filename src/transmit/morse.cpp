// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/morse.h"

namespace qeva {

void send_morse(Station&, Platform&, const std::string&) {}

}  // namespace qeva
