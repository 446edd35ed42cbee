// DX-cluster spots carried in received packets while the DX-cluster mode is on.
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Decodes a cluster line; may leave a station record in the pending store request.
void decode_cluster_line(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
