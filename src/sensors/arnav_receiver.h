// The ARNAV navigation receiver's data, carried in packet lines whose information field starts
// with character 2.
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

void arnav_decode(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
