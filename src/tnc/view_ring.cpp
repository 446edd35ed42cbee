#include "tnc/view_ring.h"

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/terminal_text.h"
#include "util/text.h"

namespace qeva {

void put_in_view_ring(Station& st, const std::string& line) {
    TncState& t = st.tnc;
    t.view[t.view_index] = line;
    t.view_index = (t.view_index + 1) % kViewSlots;
}

std::string view_ring_line(const Station& st, int age) {
    return st.tnc.view[(st.tnc.view_index + age) % kViewSlots];
}

void view_screen(Station& st, Platform& pf, bool from_key) {
    Screen& scr = pf.screen;
    const int rows = st.loop.screen_rows;
    const int fg = st.settings.fg_colour;
    if (st.screen_name != "VIEW") scr.clear();
    st.screen_name = "VIEW";
    scr.clear_row(rows);
    scr.print_at(rows, 1,
                 " VIEW MODE!  Colors show results of QEVA parsing.  CANCEL WITH ANY OTHER SCREEN.",
                 fg);
    frame_row(st, pf, rows, 12);
    if (!from_key) return;
    scr.print_at(1, 1, " *** LAST 12 packets in VIEW BUFFER:", fg);
    frame_row(st, pf, 1, 12);
    for (int age = 0; age < kViewSlots; ++age) {
        scr.clear_row(2 + age);
        scr.print_at(2 + age, 1, " " + left(view_ring_line(st, age), 79), fg);
    }
    scr.locate(2 + kViewSlots, 1);
}

void view_activity_box(Station& st, Platform& pf) {
    if (st.screen_name != "VIEW") return;
    frame_row(st, pf, st.loop.screen_rows - 1, 10);
}

void view_scroll_line(Station& st, Platform& pf, const std::string& line) {
    const int row = st.loop.screen_rows - 1;
    pf.screen.clear_row(row);
    pf.screen.print_at(row, 2, left(line, 78), st.settings.fg_colour);
    scroll_text_up(pf.screen, 1, row);
}

}  // namespace qeva
