/*
 * Takes the new symbols only from a field of exactly 24 characters, 7 of marker and 17 of symbols.
 */
#include "decode/symbol_table_packet.h"

#include "core/station.h"
#include "util/text.h"

namespace qeva {

bool symbol_table_packet(Station& st, const PacketLine& p) {
    if (mid_view(p.line, p.colon + 1, 7) != "!QEVA1<" || length(p.line) - p.colon != 24) return false;
    st.settings.ssid_symbols = mid(p.line, p.colon + 8, 17);
    return true;
}

}  // namespace qeva
