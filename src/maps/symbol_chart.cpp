#include "maps/symbol_chart.h"

#include "core/station.h"
#include "maps/projection.h"
#include "maps/symbol_draw.h"
#include "platform/platform.h"

namespace qeva {

void show_symbol_chart(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    sc.set_pages(0, 0);
    if (st.loop.second_page != 1) st.maps.map_valid = false;  // the chart covers the map
    sc.clear();
    sc.print_at(1, 1, "ASCII ORDER OF ", st.settings.fg_colour);
    sc.print_at(2, 1, "QEVA  SYMBOLS: ", st.settings.fg_colour);
    const double f = vertical_factor(sc);
    for (int c = 33; c <= 125; ++c) {
        const int x = ((50 * c - 1500) % 600) + 35;
        const int y = pixel(14 * f + f * (3 * c - 90));
        if (c == 'l') {
            // The area symbol carries its second point in course and speed: the chart shows
            // a small yellow box rather than one reaching to the screen's corner.
            draw_symbol(st, pf, 'l', static_cast<float>(y - 5), static_cast<float>(x - 7), x, y,
                        10 * 14 + 4, 0);
            continue;
        }
        draw_symbol(st, pf, static_cast<char>(c), 0, 0, x, y, 14, 0);
    }
    sc.box(0, 0, 639, pixel(334 * f), 15);
}

}  // namespace qeva
