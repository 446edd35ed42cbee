/*
 * Keeps recent lines in a ring with a colour for each and draws them on the VIEW screen. A line
 * enters the ring without a colour, and once handled, its result sets the colour of the newest
 * slot. So show_view_result has to run before the next line is stored, or the colour lands on the
 * wrong line.
 */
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
    // 0 means no result yet; without it the slot would keep its former line's colour.
    t.view_colour[t.view_index] = 0;
    t.view_index = (t.view_index + 1) % kViewSlots;
}

std::string view_ring_line(const Station& st, int age) {
    // The next slot to be written holds the oldest line, so age 0 starts there.
    return st.tnc.view[(st.tnc.view_index + age) % kViewSlots];
}

int view_result_colour(const std::string& d, const std::string& line, bool stored) {
    struct Result {
        std::string_view prefix;
        int colour;
    };
    static constexpr Result kResults[] = {
        {"My:", 14},  {"Msg:", 11}, {"DUPE[", 11}, {"Kld:", 13}, {"Hrd:", 12},
        {"To?", 12},  {"No>:", 12}, {"Hdr?", 12},  {"Long", 12},
    };
    if (stored) {
        // An object's report is stored like a position: it shows as an object.
        const int colon = instr(line, ":");
        // In an object report the mark after the nine-character name is '*' for a live object, '_'
        // for a killed one.
        const char type = colon > 0 ? at(line, colon + 10) : ' ';
        return type == '*' || type == '_' ? 13 : 10;
    }
    for (const Result& r : kResults)
        if (left_view(d, length(r.prefix)) == r.prefix) return r.colour;
    return 15;
}

void show_view_result(Station& st, Platform& pf) {
    TncState& t = st.tnc;
    // Adding kViewSlots avoids a negative slot: with 13 slots and index 0 this gives 12.
    const int slot = (t.view_index + kViewSlots - 1) % kViewSlots;
    const int colour = view_result_colour(t.disposition, t.view[slot], st.tables.pending.store);
    t.view_colour[slot] = colour;
    if (st.screen_name != "VIEW") return;
    // The line scrolled up one row from where it was printed (see view_scroll_line).
    const int row = st.loop.screen_rows - 2;
    std::string line = t.view[slot];
    if (left_view(line, 4) == "cmd:" || left_view(line, 4) == "pms:") line = mid(line, 5);
    pf.screen.print_at(row, 2, left(line, 78), colour);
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
        const int c = st.tnc.view_colour[(st.tnc.view_index + age) % kViewSlots];
        scr.print_at(2 + age, 1, " " + left(view_ring_line(st, age), 79), c != 0 ? c : fg);
    }
    scr.locate(2 + kViewSlots, 1);
}

void view_activity_box(Station& st, Platform& pf) {
    if (st.screen_name != "VIEW") return;
    // The newest line has scrolled up to the row above the traffic row.
    frame_row(st, pf, st.loop.screen_rows - 2, 10);
}

void view_scroll_line(Station& st, Platform& pf, const std::string& line) {
    const int row = st.loop.screen_rows - 1;
    pf.screen.clear_row(row);
    pf.screen.print_at(row, 2, left(line, 78), st.settings.fg_colour);
    // With 25 rows the line is printed on row 24 and ends on 23, where show_view_result redraws
    // it.
    scroll_text_up(pf.screen, 1, row);
}

}  // namespace qeva
