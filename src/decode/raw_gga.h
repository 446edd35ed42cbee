// The body of a GGA sentence sent without its "$GPGGA," prefix, recognised by where its
// hemisphere fields fall, and given the prefix back.
// Example information field: 123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
#pragma once

#include "tnc/packet.h"

namespace qeva {

// True when the line was rewritten into a "$GPGGA," sentence (its data type is then "$").
bool raw_gga_body(PacketLine& p);

}  // namespace qeva
