// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/messages.h"

namespace qeva {

void decode_message(Station&, Platform&, PacketLine&) {}

}  // namespace qeva
