// The body of a GGA sentence sent without its "$GPGGA," prefix, recognised by where its
// hemisphere fields fall, and given the prefix back.
#pragma once

#include "tnc/packet.h"

namespace qeva {

// True when the line was rewritten into a "$GPGGA," sentence (its data type is then "$").
bool raw_gga_body(PacketLine& p);

}  // namespace qeva
