// Compressed reports: the position, course and speed packed into the six destination characters
// and information columns 2-7, unpacked into an ordinary time-stamped report line.
// Example line: QQ2BBB>Q5PS6U,RELAY*:\x1c`KKDZm   (information column 1 is character 28)
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Rewrites a compressed report using the 6 destination characters after ">".
void decode_compressed_report(Station& st, Platform& pf, PacketLine& p, const std::string& dest6);

}  // namespace qeva
