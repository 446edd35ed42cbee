// Placeholder body: replaced by the ARNAV receiver code.
#include "sensors/arnav_receiver.h"

namespace qeva {

void arnav_decode(Station&, Platform&, PacketLine&) {}

}  // namespace qeva
