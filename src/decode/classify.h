// Classification of an accepted packet's information field and hand-over to the decoders.
// Example line: QQ2BBB>QEVA,RELAY*:@092345/3859.11N/07629.11W>090/045/comment
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

void decode_information_field(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
