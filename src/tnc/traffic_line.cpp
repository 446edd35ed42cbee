#include "tnc/traffic_line.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

// Whether any character is below 32, eight at a time. Taking 32 from every byte sets the top bit
// of a byte below 32 (it borrows) and of those from 160 up, which "& ~eight" drops as their top
// bit was set before. A borrow runs on only from a byte below 32, so without one none is flagged.
bool has_control_character(std::string_view text) {
    constexpr uint64_t kEach = 0x0101010101010101ull, kTopBits = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t eight;
        std::memcpy(&eight, text.data() + i, 8);
        if ((eight - 32 * kEach) & ~eight & kTopBits) return true;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 32) return true;
    return false;
}

}  // namespace

void show_traffic_line(Station& st, Platform& pf, int column, const std::string& text) {
    if (st.screen_name == "VIEW" || st.tables.hooked >= 0 ||
        st.maps.borders_display != BordersDisplay::Off)
        return;
    const int row = st.loop.screen_rows;
    if (column > 2) pf.screen.clear_row(row);
    std::string_view shown = text;
    if (st.tnc.ctrl_filter && has_control_character(text))
        shown = "Embedded Ctrl-Chars.  Packet not displayed";
    pf.screen.print_at(row, column, left_view(shown, 80 - column), st.settings.fg_colour);
}

}  // namespace qeva
