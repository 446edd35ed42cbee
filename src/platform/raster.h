// Pixel primitives on one indexed page: clipped lines with a 16-bit pattern, spans and rectangles,
// ellipse outlines and arcs, and a 4-connected flood fill. Nothing here ever touches a pixel
// outside the page, whatever the coordinates.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace qeva {

struct RasterPage {
    uint8_t* pixels;
    int width, height;
    bool inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void put(long long x, long long y, uint8_t c) {
        if (inside(x, y)) pixels[y * width + x] = c;
    }
    // Whether a line between the two ends misses the page for certain: every pixel of it lies
    // between the ends on both axes, so ends beyond the same edge draw nothing.
    bool misses(int x1, int y1, int x2, int y2) const {
        return (x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= width && x2 >= width) ||
               (y1 >= height && y2 >= height);
    }
};

// Bresenham from (x1, y1) to (x2, y2); pattern bit 15 applies to the first pixel, set = drawn.
void raster_line(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour,
                 uint16_t pattern = 0xFFFF);
// Filled rectangle between two corners, in any order.
void raster_fill(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour);
void raster_box(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour);
// Ellipse outline with radii rx and ry about (cx, cy), or the arc from angle start to end
// (radians counter-clockwise from east, 0 to 2 pi; full when full is set).
void raster_ellipse(RasterPage& page, int cx, int cy, int rx, int ry, uint8_t colour, bool full,
                    double start, double end);
// Fills from (x, y) over the 4-connected area of pixels that are neither border nor fill.
void raster_paint(RasterPage& page, int x, int y, uint8_t fill, uint8_t border);
// The same kept near the start: the area of pixels that are neither `stop1` nor `stop2`, within
// `reach` of (x, y), gets `fill`, unless it touches the edge of that window where the window is
// inside the page (the outline leaks): then nothing changes and the result is false. `work`
// is scratch space the caller keeps between calls.
bool raster_paint_near(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                       int reach, std::vector<int>& work);

// raster_paint_near in two steps, for a caller that must see which pixels the fill looked at
// before it keeps the result. find_near_area takes the area into `work` (its pixels marked on
// the page); then keep_near_area fills it (after a leak: puts the page back as it was), or
// drop_near_area puts the page back in any case.
struct NearArea {
    bool looked = false;  // the start is on the page: the bounds below hold
    bool open = false;    // the start pixel was open, so there is an area
    bool leak = false;
    int read_x0 = 0, read_y0 = 0, read_x1 = 0, read_y1 = 0;  // every pixel looked at lies here
    size_t taken = 0;  // ints of `work` in use, (x, y) pairs
};
NearArea find_near_area(RasterPage& page, int x, int y, int stop1, int stop2, int reach,
                        std::vector<int>& work);
void keep_near_area(RasterPage& page, const NearArea& area, uint8_t fill,
                    const std::vector<int>& work);
void drop_near_area(RasterPage& page, const NearArea& area, const std::vector<int>& work);

}  // namespace qeva
