// A monitored line turned into an accepted packet the way the header parse hands it on.
#pragma once
#include <string>

#include "tnc/packet.h"
#include "util/text.h"

namespace qeva::test {

inline PacketLine accepted_packet(const std::string& line) {
    PacketLine p;
    p.line = line;
    p.src_end = instr(4, line, ">") - 1;
    std::string call = left(line, p.src_end);
    if (right(call, 1) == "*") call = left(call, length(call) - 1);
    p.call_key = pad(call, 10);
    p.colon = instr(7, line, ":");
    p.dest2 = mid(line, p.src_end + 2, 2);
    p.accept = 1;
    return p;
}

}  // namespace qeva::test
