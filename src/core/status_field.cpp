/*
 * Puts framed notices at the right end of screen row 1 and settles the number of text rows. Texts
 * of up to 20 characters use the fixed field; longer ones grow leftwards from column 80.
 */
#include "core/status_field.h"

#include <algorithm>

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void show_in_status_field(Station& st, Platform& pf, const std::string& text, int colour) {
    Screen& s = pf.screen;
    // Padding to 20 overwrites what an earlier text left in columns 60-79.
    s.print_at(1, 60, pad(text, 20), st.settings.fg_colour);
    s.box(404, s.row_top(1), 639, s.row_bottom(1), colour);
    keep_row1_error(st, pf);
}

void show_whole_in_status_field(Station& st, Platform& pf, const std::string& text,
                                int colour) {
    if (length(text) <= 20) {
        show_in_status_field(st, pf, text, colour);
        return;
    }
    Screen& s = pf.screen;
    const std::string shown = right(text, 80);
    // 30 characters start at column 51 and the frame at pixel 8 * 50 - 4 = 396; a full 80 would
    // give -4, hence the floor of 0.
    const int col = 81 - length(shown);
    s.print_at(1, col, shown, st.settings.fg_colour);
    s.box(std::max(8 * (col - 1) - 4, 0), s.row_top(1), 639, s.row_bottom(1), colour);
    keep_row1_error(st, pf);
}

void set_up_text_rows(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    // A display that cannot show 43 rows stays at 25.
    if (lp.screen_rows != 25 && lp.screen_rows > lp.tall_rows) lp.screen_rows = 25;
    // From here on the stored count is 25 or 43, which delete_station relies on to place its
    // message.
    if (lp.screen_rows != 25 && lp.screen_rows != 43) lp.screen_rows = 25;
    pf.screen.set_text_rows(lp.screen_rows);
    if (lp.display_type == "VGA") pf.screen.palette(6, 6);
    const char* banner = lp.screen_rows == 43
                             ? "HIGH RESOLUTION 43 LINE MODE.  Hit any QEVA command to continue..."
                             : "LOW res 25 line mode.  Hit any QEVA command to continue...";
    pf.screen.print_at(15, 10, banner, st.settings.fg_colour);
}

}  // namespace qeva
