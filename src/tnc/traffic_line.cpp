#include "tnc/traffic_line.h"

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void show_traffic_line(Station& st, Platform& pf, int column, const std::string& text) {
    if (st.screen_name == "VIEW" || st.tables.hooked >= 0 ||
        st.maps.borders_display != BordersDisplay::Off)
        return;
    const int row = st.loop.screen_rows;
    if (column > 2) pf.screen.clear_row(row);
    std::string_view shown = text;
    if (st.tnc.ctrl_filter) {
        for (char c : text) {
            if (static_cast<unsigned char>(c) < 32) {
                shown = "Embedded Ctrl-Chars.  Packet not displayed";
                break;
            }
        }
    }
    pf.screen.print_at(row, column, left_view(shown, 80 - column), st.settings.fg_colour);
}

}  // namespace qeva
