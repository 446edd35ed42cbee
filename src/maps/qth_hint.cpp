/*
 * Prints boxed reminders over the map: position keys at the upper right, the help key near the
 * bottom, and the map list while its default mark is set.
 */
#include "maps/qth_hint.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void draw_qth_hint(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    int fg = st.settings.fg_colour;
    int h = sc.cell_height();
    int rows = sc.text_rows();
    sc.print_at(3, 52, "Move cursor to your QTH with", fg);
    sc.print_at(4, 52, "(shft)arrows, NumLok off and", fg);
    sc.print_at(5, 52, "(ctrl) PgDn.  Then press I M", fg);
    // Boxes take pixels and text takes rows: text rows 3 to 5 span 2 * h to 5 * h.
    sc.box(404, 2 * h, 639, 5 * h, 10);
    sc.print_at(rows - 6, 65, "Use F1 for HELP", fg);
    sc.box(508, h * (rows - 7), 639, h * (rows - 6), 15);
    if (st.maps.default_list_mark) {
        sc.print_at(rows - 5, 3, "Using " + st.settings.map_list, fg);
        sc.print_at(rows - 4, 3, "use F C to change", fg);
        sc.box(12, h * (rows - 6), 156, h * (rows - 4), 14);
    }
}

}  // namespace qeva
