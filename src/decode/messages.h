// Incoming messages, acknowledgements and bulletins: the decoder for an information field
// whose column 10 is ":".
// Example information field, QQ2BBB to QQ3CCC-9: QQ3CCC-9 :Hello{3
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Sets the disposition text ("Msg:" or a duplicate notice).
void decode_message(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
