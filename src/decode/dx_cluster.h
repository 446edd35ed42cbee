// DX-cluster spots carried in received packets while the DX-cluster mode is on.
// Example line: DX de QQ1AB:     14025.0  QQ9ZZZ       FN31 hello                     1234Z
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Decodes a cluster line; may leave a station record in the pending store request.
void decode_cluster_line(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
