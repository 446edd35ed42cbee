/*
 * Draws the DX-cluster views from the shared station state. The map view projects each prefix
 * record and prints it in text cells, the filter prompt stores a number that dx_header later turns
 * into a note, and the mail list prints the stored lines on a cleared screen. The map view and the
 * heading draw over what is already there.
 */
#include "screens/dx_screens.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/received_text.h"
#include "core/station.h"
#include "decode/prefix_lookup.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void show_dx_station_list(Station& st, Platform& pf) {
    if (st.settings.dx_cluster == 0) return;
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    const double f = vertical_factor(sc);
    const int h = sc.cell_height();
    for (const PrefixRecord& r : prefix_table(st, pf)) {
        const ScreenPoint pt = project(pr, r.lat, r.lon);
        if (pt.y < h || pt.y > 349 * f || pt.x < 8 || pt.x > 616) continue;
        const int row = static_cast<int>(pt.y) / h;
        // The label is cut to end at column 79 at the latest: x = 600 gives column 78 and room for
        // 2 characters.
        const int col = static_cast<int>(pt.x) / 8 + 3;
        const int room = (616 - static_cast<int>(pt.x)) / 8;
        if (row < 1 || room < 1) continue;
        sc.print_at(row, col, left(rtrim(r.prefix), room), 15);
    }
}

void select_dx_spot_filter(Station& st, Platform& pf) {
    const std::string k = ucase(left(
        menu_prompt(st, pf, "Select DX-spot filter for HF freqs, VHF freqs, or ALL freqs"), 1));
    // Only the first letter counts, in either case. An empty or unknown answer gives 0, for which
    // dx_header prints no note.
    st.settings.dx_band_filter = k == "H" ? 1.0f : k == "V" ? 2.0f : 0.0f;
}

void dx_header(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    sc.print_at(2, 3, " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ", 15);
    sc.print_at(4, 1,
                "DX de SPOTTER    FREQ     DX STATION   COMMENTS                       TIME       ",
                15);
    sc.print_at(5, 1,
                "---------------  -------  ------------ ------------------------------ -----      ",
                15);
    const int filter = static_cast<int>(st.settings.dx_band_filter);
    if (filter == 1 || filter == 2)
        sc.print_at(2, 60, std::string(filter == 1 ? " HF " : " VHF") + " spots only! ", 15);
}

void show_dx_mail_list(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    sc.clear();
    st.screen_name = "DXmsgs";
    const int h = sc.cell_height();
    sc.fill_box(0, 0, 639, static_cast<int>(2.3 * h), 6);
    sc.print_at(2, 5, " DX Active MAIL MESSAGES accumulated  ", 15);
    sc.print_at(4, 1, "MSG     SIZE      TO        FROM  DATE   TIME  SUBJECT    ", 15);
    sc.print_at(5, 1, repeat(80, '-'), 15);
    const int last_row = sc.text_rows() - 3;
    // Lines are numbered from 1, so slot 0 is not printed. The loop also stops three rows above
    // the bottom, at row 22 of 25.
    const int n = std::clamp(st.dx.mail_count, 0, kHeardSlots - 1);
    for (int i = 1; i <= n && 5 + i <= last_row; ++i)
        sc.print_at(5 + i, 1, shown_text(st.tnc, rtrim(st.tables.paths[i])), 7);
}

}  // namespace qeva
