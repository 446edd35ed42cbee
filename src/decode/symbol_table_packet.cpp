/*
 * Accepts exactly 24 characters after the colon, 7 of marker and 17 of symbols.
 */
#include "decode/symbol_table_packet.h"

#include "util/text.h"

namespace qeva {

std::string symbol_table_packet(const PacketLine& p) {
    if (mid_view(p.line, p.colon + 1, 7) != "!QEVA1<" || length(p.line) - p.colon != 24) return "";
    return mid(p.line, p.colon + 8, 17);
}

}  // namespace qeva
