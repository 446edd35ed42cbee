#include "maps/symbol_fill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace qeva {

bool fill_symbol(Screen& screen, int x, int y, int colour, int border, int reach) {
    screen.move_pen(x, y);
    const int ink = colour & 15, edge = border & 15;
    const int start = screen.point(x, y);
    if (start < 0 || start == ink || start == edge) return false;

    // The window around the start, cut to the screen; the screen's own edges bound the fill
    // as they do for any paint, the window's inner edges mean a leak.
    const int x0 = std::max(x - reach, 0), x1 = std::min(x + reach, screen.width() - 1);
    const int y0 = std::max(y - reach, 0), y1 = std::min(y + reach, screen.height() - 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::vector<uint8_t> seen(static_cast<size_t>(w) * h, 0);
    std::vector<int> todo{(y - y0) * w + (x - x0)}, region;
    seen[static_cast<size_t>(todo[0])] = 1;
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int px = i % w + x0, py = i / w + y0;
        const int c = screen.point(px, py);
        if (c == ink || c == edge) continue;
        if ((px == x - reach && px > 0) || (px == x + reach && px < screen.width() - 1) ||
            (py == y - reach && py > 0) || (py == y + reach && py < screen.height() - 1))
            return false;
        region.push_back(i);
        const int nx[4] = {px - 1, px + 1, px, px}, ny[4] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < x0 || nx[k] > x1 || ny[k] < y0 || ny[k] > y1) continue;
            const size_t j = static_cast<size_t>((ny[k] - y0) * w + (nx[k] - x0));
            if (!seen[j]) seen[j] = 1, todo.push_back(static_cast<int>(j));
        }
    }
    const int pen_colour = screen.draw_colour();
    for (int i : region) screen.fill_box(i % w + x0, i / w + y0, i % w + x0, i / w + y0, ink);
    screen.set_draw_colour(pen_colour);
    screen.move_pen(x, y);
    return true;
}

}  // namespace qeva
