// Incoming messages, acknowledgements and bulletins: the decoder for an information field
// whose column 10 is ":".
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Sets the disposition text ("Msg:" or a duplicate notice).
void decode_message(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
