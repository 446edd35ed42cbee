// The header parse of a monitored line: source call and call key, the own packet coming back
// through a digipeater, colon column, destination prefix and whether the packet is accepted.
// Example line: QQ2BBB>QEVA,RELAY*:@092345/3859.11N/07629.11W>090/045/comment
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Fills the header values of p from p.line and sets the disposition text ("To?", "No>:",
// "My:", "Hdr?", "QEV"). p.accept is 0 (reject), 1 (accept) or 99 (compressed report).
void header_parse(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
