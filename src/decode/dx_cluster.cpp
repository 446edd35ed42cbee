// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/dx_cluster.h"

namespace qeva {

void decode_cluster_line(Station&, Platform&, PacketLine&) {}

}  // namespace qeva
