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

void raster_line(RasterPage& page, int x1, int y1, int x2, int y2, uint8_t colour, uint16_t pattern) {
    const ll dx = static_cast<ll>(x2) - x1, dy = static_cast<ll>(y2) - y1;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const ll major = x_major ? std::llabs(dx) : std::llabs(dy);
    const ll minor = x_major ? std::llabs(dy) : std::llabs(dx);
    if (major == 0) {
        if (pattern & 0x8000) page.put(x1, y1, colour);
        return;
    }
    const ll sa = (x_major ? dx : dy) < 0 ? -1 : 1, sb = (x_major ? dy : dx) < 0 ? -1 : 1;
    const ll a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
    const ll a_limit = x_major ? page.width : page.height, b_limit = x_major ? page.height : page.width;

    // Pixel i (0..major) sits at major coordinate a0 + sa*i and minor b0 + sb*f(i).
    auto f = [&](ll i) { return static_cast<ll>((static_cast<__int128>(2) * i * minor + major) / (2 * major)); };
    ll first = 0, last = major;
    // A line with both ends on the page needs no cutting; otherwise the first and last pixel
    // on it are found by bisection.
    if (!page.inside(x1, y1) || !page.inside(x2, y2)) {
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
        first = lo;
        hi = i_hi;
        while (lo < hi) {
            ll mid = lo + (hi - lo + 1) / 2;
            if (f(mid) <= f_hi) lo = mid;
            else hi = mid - 1;
        }
        last = lo;
    }

    const ll two_major = 2 * major, two_minor = 2 * minor;
    const __int128 n = static_cast<__int128>(2) * first * minor + major;
    ll m = static_cast<ll>(n / two_major), rem = static_cast<ll>(n % two_major);
    const bool solid = pattern == 0xFFFF;
    for (ll i = first; i <= last; ++i) {
        if (solid || ((pattern >> (15 - (i & 15))) & 1)) {
            ll a = a0 + sa * i, b = b0 + sb * m;
            ll x = x_major ? a : b, y = x_major ? b : a;
            page.pixels[y * page.width + x] = colour;
        }
        rem += two_minor;
        if (rem >= two_major) rem -= two_major, ++m;
    }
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

bool raster_paint_near(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                       int reach, std::vector<int>& work) {
    if (!page.inside(x, y)) return false;
    const int w = page.width, h = page.height;
    // Pixels hold colours below 16; the high bit marks those taken into the area while it is
    // found, so that a leak can put them back as they were.
    constexpr uint8_t kTaken = 0x80;
    auto open = [&](int i) {
        const int v = page.pixels[i];
        return !(v & kTaken) && v != stop1 && v != stop2;
    };
    const int start = y * w + x;
    if (!open(start)) return false;
    const int x0 = std::max(x - reach, 0), x1 = std::min(x + reach, w - 1);
    const int y0 = std::max(y - reach, 0), y1 = std::min(y + reach, h - 1);
    work.clear();
    work.push_back(start);
    page.pixels[start] |= kTaken;
    bool leak = false;
    // work[0 .. next) are done, work[next ..] wait; all of work is the area.
    for (size_t next = 0; next < work.size(); ++next) {
        const int i = work[next], px = i % w, py = i / w;
        if ((px == x - reach && px > 0) || (px == x + reach && px < w - 1) ||
            (py == y - reach && py > 0) || (py == y + reach && py < h - 1)) {
            leak = true;
            break;
        }
        auto take = [&](int j) {
            if (open(j)) page.pixels[j] |= kTaken, work.push_back(j);
        };
        if (px > x0) take(i - 1);
        if (px < x1) take(i + 1);
        if (py > y0) take(i - w);
        if (py < y1) take(i + w);
    }
    for (int i : work) page.pixels[i] = leak ? static_cast<uint8_t>(page.pixels[i] & ~kTaken) : fill;
    return !leak;
}

}  // namespace qeva
