#include "control/terminal_exit.h"

#include "core/station.h"
#include "maps/map_draw.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void terminal_left(Station& st, Platform& pf) {
    // Without a map loaded there is nothing to draw again.
    if (st.screen_name != "MAP" || !st.maps.maps_available) return;
    Screen& s = pf.screen;
    const int r = st.loop.screen_rows;
    const std::string notice = rtrim(s.text_row(s.draw_page(), r));
    redraw_map(st, pf);
    if (!notice.empty()) s.print_at(r, 1, pad(notice, 80), st.settings.fg_colour);
}

}  // namespace qeva
