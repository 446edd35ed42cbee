// Classification of an accepted packet's information field and hand-over to the decoders.
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

void decode_information_field(Station& st, Platform& pf, PacketLine& p);
// "QEVA DE ..." plain-text radio lines rewritten into ordinary packet lines.
void convert_text_mode_line(Station& st, std::string& line);
// Rewrites a compressed report using the 6 destination characters after ">".
void decode_compressed_report(Station& st, Platform& pf, PacketLine& p, const std::string& dest6);

}  // namespace qeva
