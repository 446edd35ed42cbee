// The area symbol: a circle, line, triangle or box between the symbol's point and a second
// point, open or filled, with an optional dashed corridor along its line.
#pragma once

namespace qeva {

class Screen;

// `code` is 10 x colour + shape (shape 0 circle, 1 and 6 line, 3 triangle, 4 box, 5, 8 and 9
// the filled circle, triangle and box, 2 and 7 nothing); (x1, y1) the second point; a width
// other than 0 adds the two dashed corridor lines at that distance.
void draw_area(Screen& screen, int x, int y, int code, double x1, double y1, int width);

}  // namespace qeva
