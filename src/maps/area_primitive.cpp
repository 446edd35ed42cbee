/*
 * Draws one area symbol from a packed code: the last decimal digit picks the shape and the tens
 * the colour. The corridor comes last and is drawn for any shape once a width is given.
 */
#include "maps/area_primitive.h"

#include <cmath>

#include "maps/projection.h"
#include "maps/symbol_fill.h"
#include "platform/screen.h"

namespace qeva {

namespace {

constexpr double kCorridorK = 1.2190476;
constexpr uint16_t kDashed = 0x00FF;

void corridor(Screen& sc, int x, int y, int x1, int y1, int colour, int width) {
    if (x == x1 && y == y1) return;  // no line to run along
    // A vertical line would divide by zero, so it gets a quarter turn directly: the sine is then 1
    // or -1 and the two copies lie left and right of it.
    const double t = x == x1 ? std::copysign(1.5707963, static_cast<double>(y1 - y))
                             : std::atan(kCorridorK * (y1 - y) / static_cast<double>(x - x1));
    const int dx = pixel(std::sin(t) * width * kCorridorK);
    const int dy = pixel(std::cos(t) * width / kCorridorK);
    sc.line(x1 + dx, y1 + dy, x + dx, y + dy, colour, kDashed);
    sc.line(x1 - dx, y1 - dy, x - dx, y - dy, colour, kDashed);
}

}  // namespace

void draw_area(Screen& sc, int x, int y, int code, double x1d, double y1d, int width) {
    const int shape = ((code % 10) + 10) % 10;
    const int colour = (code / 10) & 15;
    const int x1 = pixel(x1d), y1 = pixel(y1d);
    switch (shape) {
        case 0:
        case 5: {
            // Only the horizontal distance counts as the radius; the second point's height is
            // ignored.
            const double r = std::fabs(x1d - x);
            if (r > 4000) break;  // a circle this large lies wholly off the screen
            sc.circle(x, y, pixel(r), colour);
            if (shape == 5) fill_symbol(sc, x, y, colour, colour, pixel(r) + 2);
            break;
        }
        case 1:
        case 6: sc.line(x1, y1, x, y, colour); break;
        case 3:
        case 8: {
            // The second point is the apex: with x 100 and x1 120 the base runs from 100 to 140.
            const int xm = 2 * x1 - x;
            sc.line(x1, y1, xm, y, colour);
            sc.line(xm, y, x, y, colour);
            sc.line(x, y, x1, y1, colour);  // the closing side, so the filled form holds
            if (shape == 8) fill_symbol(sc, x1, y - (y - y1) / 2, colour, colour, 640);
            break;
        }
        case 4: sc.box(x1, y1, x, y, colour); break;
        case 9: sc.fill_box(x1, y1, x, y, colour); break;
        default: break;
    }
    if (width != 0) corridor(sc, x, y, x1, y1, colour, width);
}

}  // namespace qeva
