/*
 * Draws one fixed page: a double frame, the name in large stroked letters, and centred text below.
 * The letters are point lists scaled to pixels, with the vertical unit taken from the cell height
 * so that they keep their place among the text rows.
 */
#include "screens/title_screen.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"
#include "screens/text_page.h"

namespace qeva {

namespace {

using Stroke = std::initializer_list<std::pair<double, double>>;

// The letters of the name as strokes on a grid 4 wide and 6 high.
const Stroke kQ[] = {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
                     {{2.4, 4.2}, {4.4, 6.6}}};
// Points are x, y with y growing downwards. Each inner list is one unbroken line, so a crossbar
// needs a stroke of its own.
const Stroke kE[] = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
const Stroke kV[] = {{{0, 0}, {2, 6}, {4, 0}}};
const Stroke kA[] = {{{0, 6}, {2, 0}, {4, 6}}, {{0.7, 4}, {3.3, 4}}};

// The pointer carries no length, so count must match the number of strokes in the array.
struct Letter {
    const Stroke* strokes;
    int count;
};

void draw_letter(Screen& sc, const Letter& letter, int x0, int y0, double ux, double uy,
                 int colour) {
    for (int s = 0; s < letter.count; ++s) {
        bool first = true;
        int px = 0, py = 0;
        for (const auto& [gx, gy] : letter.strokes[s]) {
            const int x = x0 + static_cast<int>(std::lround(gx * ux));
            const int y = y0 + static_cast<int>(std::lround(gy * uy));
            // The first point of a stroke only sets the start. Each later one draws three lines
            // shifted by a pixel, which makes the letter thick.
            if (!first) {
                for (int t = 0; t < 3; ++t) sc.line(px + t, py, x + t, y, colour);
            }
            first = false;
            px = x;
            py = y;
        }
    }
}

void centred(Screen& sc, int row, const std::string& text, int colour) {
    // Centres within 80 columns: a text of 20 characters starts at column 31.
    sc.print_at(row, 1 + (80 - length(text)) / 2, text, colour);
}

}  // namespace

void title_screen(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    const int h = sc.cell_height();
    const int fg = st.settings.fg_colour;
    clear_text_page(st, pf);
    st.screen_name = "HELP";

    sc.box(0, 0, 639, 23 * h, 15);
    sc.box(4, 3, 635, 23 * h - 3, 9);

    const Letter letters[] = {{kQ, 2}, {kE, 2}, {kV, 1}, {kA, 2}};
    // A letter is 4 * 15 = 60 pixels wide and the step of 90 leaves gaps of 30. Four letters from
    // 155 end at 485, which centres the name on the 640 pixels. The height of 5.1 rows, with the
    // tail of the Q a little lower, stays above the text on row 9.
    const double ux = 15, uy = 0.85 * h;
    int x = 155;
    for (const Letter& l : letters) {
        draw_letter(sc, l, x, 2 * h, ux, uy, 14);
        x += 90;
    }

    centred(sc, 9, "Position reporting for the QEVA packet-radio network", 11);
    centred(sc, 11, "Version " + st.settings.version, fg);
    // A blank call sign leaves row 12 empty.
    const std::string call = rtrim(left(st.tables.stations[0], 9));
    if (!call.empty()) centred(sc, 12, "Station " + call, fg);
    centred(sc, 14, "Your TNC listens to the channel.  QEVA decodes every report it hears,", fg);
    centred(sc, 15, "shows the stations on maps and lists, sends your own position, beacon,", fg);
    centred(sc, 16, "objects and messages, and keeps logs, tracks and backups on disk.", fg);
    centred(sc, 19, "F1 or ?  help menu      Space  the map      Tab  status rows", 10);
    // The rule runs through the middle of row 18, which has no text.
    sc.line(20, 18 * h - h / 2, 619, 18 * h - h / 2, 9);
}

}  // namespace qeva
