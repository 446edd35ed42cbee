#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace qeva {

namespace {

using ll = long long;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Above this radius the integer ellipse steps would overflow; such circles become polygons.
constexpr int kMaxExactRadius = 20000;
constexpr int kPolygonSteps = 4096;
constexpr double kCoordLimit = 1 << 30;

int clamp_coord(double v) {
    if (!(v > -kCoordLimit)) return static_cast<int>(-kCoordLimit);
    if (v > kCoordLimit) return static_cast<int>(kCoordLimit);
    return static_cast<int>(std::lround(v));
}

bool angle_in_arc(double theta, double start, double end) {
    if (start <= end) return (theta >= start && theta <= end) || (theta + kTwoPi <= end);
    return theta >= start || theta <= end;
}

}  // namespace

namespace {

// Draws `count` pixels of a line from offset `at` of the page: a step of `step_a` each, and
// `step_b` more whenever the rounding remainder `rem` passes a whole pixel (in units of
// 1 / two_major). `i` is the first pixel's number on the whole line, for the pattern.
template <typename Int>
inline void walk_line(uint8_t* px, Int at, Int i, Int count, Int step_a, Int step_b, Int rem,
                      Int two_minor, Int two_major, uint8_t colour, uint16_t pattern) {
    if (pattern == 0xFFFF) {
        if (two_minor == 0 && (step_a == 1 || step_a == -1)) {  // one run of pixels side by side
            std::memset(px + (step_a > 0 ? at : at - (count - 1)), colour,
                        static_cast<size_t>(count));
            return;
        }
        for (; count > 0; --count) {
            px[at] = colour;
            at += step_a;
            rem += two_minor;
            if (rem >= two_major) rem -= two_major, at += step_b;
        }
        return;
    }
    for (const Int end = i + count; i < end; ++i) {
        if ((pattern >> (15 - (i & 15))) & 1) px[at] = colour;
        at += step_a;
        rem += two_minor;
        if (rem >= two_major) rem -= two_major, at += step_b;
    }
}

// A line with both ends on the page, the common case: no cutting, and every offset fits an int.
// All of it from (x1, y1), where the minor offset is 0 with a remainder of one half.
void line_on_page(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour,
                  uint16_t pattern) {
    const int adx = std::abs(x2 - x1), ady = std::abs(y2 - y1), width = page.width;
    const int step_x = x2 < x1 ? -1 : 1, step_y = y2 < y1 ? -width : width;
    const bool x_major = adx >= ady;
    const int major = x_major ? adx : ady, minor = x_major ? ady : adx;
    walk_line<int>(page.pixels, y1 * width + x1, 0, major + 1, x_major ? step_x : step_y,
                   x_major ? step_y : step_x, major, 2 * minor, 2 * major, colour, pattern);
}

// Any other line: cut to the page, in 64 bits (and wider where needed). Kept out of line so
// that the common case above does not pay for its frame.
[[gnu::noinline]] void line_cut_to_page(RasterPage& page, int x1, int y1, int x2, int y2,
                                        uint8_t colour, uint16_t pattern) {
    if (page.misses(x1, y1, x2, y2)) return;
    const ll dx = static_cast<ll>(x2) - x1, dy = static_cast<ll>(y2) - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const ll major = x_major ? std::llabs(dx) : std::llabs(dy);
    const ll minor = x_major ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) {
        if (pattern & 0x8000) page.put(x1, y1, colour);
        return;
    }
    // Pixel i (0..major) sits at major coordinate a0 + sa*i and minor b0 + sb*f(i), f(i) being
    // i * minor / major rounded half up; on the page that is a step of step_a per pixel and
    // one of step_b more for each whole minor pixel.
    const ll width = page.width;
    const ll step_x = dx < 0 ? -1 : 1, step_y = dy < 0 ? -width : width;
    const ll step_a = x_major ? step_x : step_y, step_b = x_major ? step_y : step_x;
    const ll two_major = 2 * major, two_minor = 2 * minor;
    const ll sa = (x_major ? dx : dy) < 0 ? -1 : 1, sb = (x_major ? dy : dx) < 0 ? -1 : 1;
    const ll a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
    const ll a_limit = x_major ? page.width : page.height, b_limit = x_major ? page.height : page.width;
    // Lines shorter than 2^30 pixels stay in 64 bits; only longer ones need the wide product.
    const bool narrow = major < (ll{1} << 30);
    auto f = [&](ll i) {
        if (narrow) return (2 * i * minor + major) / two_major;
        return static_cast<ll>((static_cast<__int128>(2) * i * minor + major) / two_major);
    };
    // The first and last pixel on the page are found by bisection.
    ll i_lo, i_hi;
    if (sa > 0) i_lo = std::max<ll>(0, -a0), i_hi = std::min(major, a_limit - 1 - a0);
    else i_lo = std::max<ll>(0, a0 - (a_limit - 1)), i_hi = std::min(major, a0);
    if (i_lo > i_hi) return;
    const ll f_lo = sb > 0 ? -b0 : b0 - (b_limit - 1);
    const ll f_hi = sb > 0 ? b_limit - 1 - b0 : b0;
    if (f(i_hi) < f_lo || f(i_lo) > f_hi) return;
    ll lo = i_lo, hi = i_hi;
    while (lo < hi) {
        ll mid = lo + (hi - lo) / 2;
        if (f(mid) >= f_lo) hi = mid;
        else lo = mid + 1;
    }
    const ll first = lo;
    hi = i_hi;
    while (lo < hi) {
        ll mid = lo + (hi - lo + 1) / 2;
        if (f(mid) <= f_hi) lo = mid;
        else hi = mid - 1;
    }
    const ll last = lo;

    // The minor coordinate of the first pixel and the remainder of its rounding.
    const ll m = f(first);
    const ll rem = narrow ? 2 * first * minor + major - m * two_major
                          : static_cast<ll>(static_cast<__int128>(2) * first * minor + major -
                                            static_cast<__int128>(m) * two_major);
    const ll a = a0 + sa * first, b = b0 + sb * m;
    walk_line<ll>(page.pixels, x_major ? b * width + a : a * width + b, first, last - first + 1,
                  step_a, step_b, rem, two_minor, two_major, colour, pattern);
}

}  // namespace

void raster_line(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour,
                 uint16_t pattern) {
    if (page.inside(x1, y1) && page.inside(x2, y2))
        line_on_page(page, x1, y1, x2, y2, colour, pattern);
    else
        line_cut_to_page(page, x1, y1, x2, y2, colour, pattern);
}

void raster_fill(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 < 0 || y2 < 0 || x1 >= page.width || y1 >= page.height) return;
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, page.width - 1), y2 = std::min(y2, page.height - 1);
    for (int y = y1; y <= y2; ++y)
        std::memset(page.pixels + static_cast<ll>(y) * page.width + x1, colour, x2 - x1 + 1);
}

void raster_box(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour) {
    raster_fill(page, x1, y1, x2, y1, colour);
    raster_fill(page, x1, y2, x2, y2, colour);
    raster_fill(page, x1, y1, x1, y2, colour);
    raster_fill(page, x2, y1, x2, y2, colour);
}

void raster_ellipse(RasterPage& page, int cx, int cy, int rx, int ry, uint8_t colour, bool full,
                    double start, double end) {
    if (rx < 0 || ry < 0) return;
    if (static_cast<ll>(cx) + rx < 0 || static_cast<ll>(cx) - rx >= page.width ||
        static_cast<ll>(cy) + ry < 0 || static_cast<ll>(cy) - ry >= page.height)
        return;

    if (rx > kMaxExactRadius || ry > kMaxExactRadius) {
        double from = full ? 0 : start, to = full ? kTwoPi : (end < start ? end + kTwoPi : end);
        auto at = [&](double t) {
            return std::pair{clamp_coord(cx + rx * std::cos(t)), clamp_coord(cy - ry * std::sin(t))};
        };
        auto [px, py] = at(from);
        for (int k = 1; k <= kPolygonSteps; ++k) {
            auto [qx, qy] = at(from + (to - from) * k / kPolygonSteps);
            raster_line(page, px, py, qx, qy, colour);
            px = qx, py = qy;
        }
        return;
    }

    // One point of the outline, offset (ox, oy) from the centre (screen y down).
    auto plot = [&](ll ox, ll oy) {
        if (!page.inside(cx + ox, cy + oy)) return;
        if (!full) {
            double theta = std::atan2(-static_cast<double>(oy) * std::max(rx, 1),
                                      static_cast<double>(ox) * std::max(ry, 1));
            if (theta < 0) theta += kTwoPi;
            if (!angle_in_arc(theta, start, end)) return;
        }
        page.pixels[(cy + oy) * page.width + (cx + ox)] = colour;
    };
    auto plot4 = [&](ll x, ll y) {
        plot(x, y), plot(-x, y), plot(x, -y), plot(-x, -y);
    };

    if (rx == 0 || ry == 0) {
        for (ll k = -rx; k <= rx; ++k) plot(k, 0);
        for (ll k = -ry; k <= ry; ++k) plot(0, k);
        return;
    }

    // Midpoint ellipse, decision values scaled by 4 to stay whole.
    const ll a2 = static_cast<ll>(rx) * rx, b2 = static_cast<ll>(ry) * ry;
    ll x = 0, y = ry;
    ll d = 4 * b2 - 4 * a2 * ry + a2;
    plot4(x, y);
    while (b2 * x < a2 * y) {
        ++x;
        if (d < 0) {
            d += 4 * (2 * b2 * x + b2);
        } else {
            --y;
            d += 4 * (2 * b2 * x - 2 * a2 * y + b2);
        }
        plot4(x, y);
    }
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y > 0) {
        --y;
        if (d > 0) {
            d += 4 * (a2 - 2 * a2 * y);
        } else {
            ++x;
            d += 4 * (2 * b2 * x - 2 * a2 * y + a2);
        }
        plot4(x, y);
    }
}

void raster_paint(RasterPage& page, int x, int y, uint8_t fill, uint8_t border) {
    if (!page.inside(x, y)) return;
    const int w = page.width;
    auto open = [&](int px, int py) {
        uint8_t v = page.pixels[static_cast<ll>(py) * w + px];
        return v != border && v != fill;
    };
    if (!open(x, y)) return;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!open(sx, sy)) continue;
        int l = sx, r = sx;
        while (l > 0 && open(l - 1, sy)) --l;
        while (r < w - 1 && open(r + 1, sy)) ++r;
        std::memset(page.pixels + static_cast<ll>(sy) * w + l, fill, r - l + 1);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= page.height) continue;
            for (int px = l; px <= r; ++px)
                if (open(px, ny) && (px == l || !open(px - 1, ny))) stack.emplace_back(px, ny);
        }
    }
}

namespace {

// Pixels hold colours below 16; the high bit marks those taken into a near area while it is
// found, so that a leak can put them back as they were.
constexpr uint8_t kTaken = 0x80;

}  // namespace

NearArea find_near_area(RasterPage& page, int x, int y, int stop1, int stop2, int reach,
                        std::vector<int>& work) {
    NearArea found;
    if (!page.inside(x, y)) return found;
    found.looked = true;
    found.read_x0 = found.read_x1 = x, found.read_y0 = found.read_y1 = y;
    const int w = page.width, h = page.height;
    uint8_t* const px = page.pixels;
    auto open = [&](ll i) {
        const int v = px[i];
        return !(v & kTaken) && v != stop1 && v != stop2;
    };
    if (!open(static_cast<ll>(y) * w + x)) return found;
    found.open = true;
    const int x0 = std::max(x - reach, 0), x1 = std::min(x + reach, w - 1);
    const int y0 = std::max(y - reach, 0), y1 = std::min(y + reach, h - 1);
    // The window's edges where the area would leak out (none where the window meets the page's).
    const int leak_left = x - reach > 0 ? x - reach : -1;
    const int leak_right = x + reach < w - 1 ? x + reach : -1;
    const int leak_top = y - reach > 0 ? y - reach : -1;
    const int leak_bottom = y + reach < h - 1 ? y + reach : -1;
    // work holds the area as (x, y) pairs: [0 .. next) done, [next .. end) waiting. The area
    // never outgrows the window, so the room is made once.
    const size_t room = 2 * static_cast<size_t>(x1 - x0 + 1) * static_cast<size_t>(y1 - y0 + 1);
    if (work.size() < room) work.resize(room);
    int* const area = work.data();
    size_t end = 0;
    // What was looked at: the area and, at most, its neighbours inside the window; the area's
    // bounds are kept as it is taken.
    int ax0 = x, ax1 = x, ay0 = y, ay1 = y;
    auto take = [&](int tx, int ty, ll i) {  // i: the offset of (tx, ty)
        if (!open(i)) return;
        px[i] |= kTaken, area[end] = tx, area[end + 1] = ty, end += 2;
        ax0 = std::min(ax0, tx), ax1 = std::max(ax1, tx);
        ay0 = std::min(ay0, ty), ay1 = std::max(ay1, ty);
    };
    take(x, y, static_cast<ll>(y) * w + x);
    for (size_t next = 0; next < end; next += 2) {
        const int cx = area[next], cy = area[next + 1];
        if (cx == leak_left || cx == leak_right || cy == leak_top || cy == leak_bottom) {
            found.leak = true;
            break;
        }
        const ll i = static_cast<ll>(cy) * w + cx;
        if (cx > x0) take(cx - 1, cy, i - 1);
        if (cx < x1) take(cx + 1, cy, i + 1);
        if (cy > y0) take(cx, cy - 1, i - w);
        if (cy < y1) take(cx, cy + 1, i + w);
    }
    found.taken = end;
    found.read_x0 = std::max(ax0 - 1, x0), found.read_x1 = std::min(ax1 + 1, x1);
    found.read_y0 = std::max(ay0 - 1, y0), found.read_y1 = std::min(ay1 + 1, y1);
    return found;
}

namespace {

void finish_near_area(RasterPage& page, const NearArea& area, bool keep, uint8_t fill,
                      const std::vector<int>& work) {
    for (size_t k = 0; k < area.taken; k += 2) {
        uint8_t& v = page.pixels[static_cast<ll>(work[k + 1]) * page.width + work[k]];
        v = keep ? fill : static_cast<uint8_t>(v & ~kTaken);
    }
}

}  // namespace

void keep_near_area(RasterPage& page, const NearArea& area, uint8_t fill,
                    const std::vector<int>& work) {
    finish_near_area(page, area, !area.leak, fill, work);
}

void drop_near_area(RasterPage& page, const NearArea& area, const std::vector<int>& work) {
    finish_near_area(page, area, false, 0, work);
}

bool raster_paint_near(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                       int reach, std::vector<int>& work) {
    const NearArea area = find_near_area(page, x, y, stop1, stop2, reach, work);
    if (!area.open) return false;
    keep_near_area(page, area, fill, work);
    return !area.leak;
}

}  // namespace qeva
