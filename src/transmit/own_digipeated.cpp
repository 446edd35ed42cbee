// Placeholder body: replaced by the transmit scheduler's code.
#include "tnc/tnc_hooks.h"

namespace qeva {

void own_packet_digipeated(Station&, Platform&) {}

}  // namespace qeva
