// Placeholder body: replaced by the transmit scheduler's code.
#include "transmit/own_digipeated.h"

namespace qeva {

void own_packet_digipeated(Station&, Platform&) {}

}  // namespace qeva
