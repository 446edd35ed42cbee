/*
 * Sets the pen first, then passes on the bounded paint's own result.
 */
#include "maps/symbol_fill.h"

#include "platform/screen.h"

namespace qeva {

bool fill_symbol(Screen& screen, int x, int y, int colour, int border, int reach) {
    screen.move_pen(x, y);
    return screen.paint_near(x, y, colour, border, reach);
}

}  // namespace qeva
