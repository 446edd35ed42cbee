/*
 * Draws a slot's polylines from one flat array of points in which X 0 marks the start of a new
 * line and Y then holds its feature code. Each point goes from map units to flat screen
 * coordinates and through the 3-D transform, and is joined to the one before. Segments are clipped
 * to a wide margin before they reach the screen.
 */
#include "maps/map_vectors.h"

#include <algorithm>
#include <cstdint>

#include "core/station.h"
#include "maps/projection.h"
#include "platform/platform.h"

namespace qeva {

namespace {

constexpr uint16_t kSolid = 0xFFFF, kDashed = 0x00FF;

// Lines far outside the screen are cut to a margin around it first, so that a deep zoom never
// asks the screen to step over millions of off-screen pixels.
constexpr double kLo = -2000, kHiX = 2640, kHiY = 2350;

// One bit for each side: 1 left, 2 right, 4 above, 8 below. Zero means inside the margin.
int outcode(double x, double y) {
    return (x < kLo ? 1 : 0) | (x > kHiX ? 2 : 0) | (y < kLo ? 4 : 0) | (y > kHiY ? 8 : 0);
}

bool clip(double& x1, double& y1, double& x2, double& y2) {
    int c1 = outcode(x1, y1), c2 = outcode(x2, y2);
    for (int guard = 0; guard < 8; ++guard) {
        if ((c1 | c2) == 0) return true;
        // A shared bit means both ends lie beyond the same side, so nothing can be visible. Past
        // this test the ends differ in the coordinate being cut, which keeps the divisions below
        // from dividing by zero.
        if (c1 & c2) return false;
        // Moves one outside end to a border per pass. A line from (0, 0) to (5280, 0) has its
        // second end cut to (2640, 0) and is accepted on the next pass.
        int c = c1 ? c1 : c2;
        double x = 0, y = 0;
        if (c & 8) {
            x = x1 + (x2 - x1) * (kHiY - y1) / (y2 - y1);
            y = kHiY;
        } else if (c & 4) {
            x = x1 + (x2 - x1) * (kLo - y1) / (y2 - y1);
            y = kLo;
        } else if (c & 2) {
            y = y1 + (y2 - y1) * (kHiX - x1) / (x2 - x1);
            x = kHiX;
        } else {
            y = y1 + (y2 - y1) * (kLo - x1) / (x2 - x1);
            x = kLo;
        }
        if (c == c1) {
            x1 = x, y1 = y, c1 = outcode(x1, y1);
        } else {
            x2 = x, y2 = y, c2 = outcode(x2, y2);
        }
    }
    return false;
}

}  // namespace

bool feature_visible(const Station& st, int c) {
    const FeatureSwitches& fs = st.maps.features;
    if ((c == 4 || c == 7 || c == 12) && !fs.roads) return false;
    if (c == 3 && !fs.water) return false;
    if (c == 6 && !fs.borders) return false;
    return true;
}

int feature_colour(const Station& st, int c) {
    // Bright colours 9 to 15 become 1 to 7, for example 12 becomes 4. Code 8 is left alone, so it
    // keeps its dashed style.
    if (c > 8 && (st.maps.features.dim || st.maps.borders_display != BordersDisplay::Off))
        c -= 8;
    return std::clamp(c, 0, 15);
}

bool draw_map_vectors(Station& st, Platform& pf, const MapSlot& slot, const Projection& p) {
    Screen& sc = pf.screen;
    SlotScale k = slot_scale(p, slot);
    auto place = [&](const MapPoint& mp) {
        return transform_3d(p, {mp.x * k.sx + k.x0, mp.y * k.sy + k.y0});
    };
    int colour = 15;
    uint16_t style = kSolid;
    // Points ahead of the first separator are not drawn, as no feature code is known yet.
    bool visible = false;
    ScreenPoint pen;
    int n = std::min(slot.point_count, kMapPoints);
    for (int i = 1; i <= n; ++i) {
        const MapPoint& mp = slot.points[i];
        if (mp.x == 0) {
            if (i == n || slot.points[i + 1].x == 0) continue;  // starts no polyline
            int code = mp.y;
            visible = feature_visible(st, code);
            colour = feature_colour(st, code);
            style = colour == 8 ? kDashed : kSolid;
            pen = place(slot.points[++i]);
            sc.pset(pixel(pen.x), pixel(pen.y), colour);
            if (pf.keyboard.pending()) return false;
            continue;
        }
        ScreenPoint to = place(mp);
        if (visible) {
            double x1 = pen.x, y1 = pen.y, x2 = to.x, y2 = to.y;
            if (clip(x1, y1, x2, y2)) sc.line(pixel(x1), pixel(y1), pixel(x2), pixel(y2), colour, style);
        }
        // The pen takes the unclipped end, even for hidden lines, so the next segment starts at
        // the true point.
        pen = to;
    }
    return true;
}

}  // namespace qeva
