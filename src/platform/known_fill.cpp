/*
 * Learns which pixels a flood fill covers and repeats the fill from that list. A breadth-first
 * search of the window records the area and its edge as offsets from the start, the learning paint
 * keeps the larger result, and later fills replay it while the edge still stops the flood. The
 * offsets are built from the page width, so they fit only pages of that width. The replay reads
 * without bounds checks, so known_fill_applies must hold first.
 */
#include "platform/known_fill.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qeva {

namespace {

constexpr int kMaxSearches = 4;

// The strict comparisons keep the window one pixel clear of the page's border: with reach 3, x
// runs from 4 to width - 5. raster_paint_near then treats every side of the window as a leak, as
// find_area does.
bool window_inside(const RasterPage& page, int x, int y, int reach) {
    return reach >= 0 && x - reach > 0 && y - reach > 0 && x + reach < page.width - 1 &&
           y + reach < page.height - 1;
}

bool stops(int v, int stop1, int stop2) {
    return v == stop1 || v == stop2;
}

// The area raster_paint_near would fill from (x, y), found without changing a pixel; none when
// the fill would leak or not start. The window lies inside the page, so reaching its edge is a
// leak on every side.
std::optional<KnownFill> find_area(const RasterPage& page, int x, int y, int stop1, int stop2,
                                   int reach) {
    const int w = page.width;
    const long long origin = static_cast<long long>(y) * w + x;
    auto value = [&](int dx, int dy) {
        return static_cast<int>(page.pixels[origin + dy * w + dx]);
    };
    if (stops(value(0, 0), stop1, stop2)) return std::nullopt;
    const int side = 2 * reach + 1;
    // Per window pixel: 0 not seen, 1 + area index, or -1 for an edge pixel.
    std::vector<int> seen(static_cast<size_t>(side) * side, 0);
    auto mark = [&](int dx, int dy) -> int& {
        return seen[static_cast<size_t>(dy + reach) * side + (dx + reach)];
    };
    // Never popped, so after the search it lists the whole area in the order found, the start at
    // index 0.
    std::vector<std::pair<int, int>> queue{{0, 0}};
    mark(0, 0) = 1;
    KnownFill f;
    f.reach = reach;
    constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (size_t next = 0; next < queue.size(); ++next) {
        const auto [dx, dy] = queue[next];
        // Tested before the neighbours are looked at, so mark() is never asked for a pixel outside
        // the window. With reach 0 the start itself is a leak.
        if (dx == -reach || dx == reach || dy == -reach || dy == reach) return std::nullopt;
        for (const auto& s : kSides) {
            const int nx = dx + s[0], ny = dy + s[1];
            int& m = mark(nx, ny);
            if (m != 0) continue;
            if (stops(value(nx, ny), stop1, stop2)) {
                m = -1;
                f.edge.push_back(ny * w + nx);
                f.left = std::min(f.left, nx), f.right = std::max(f.right, nx);
                f.top = std::min(f.top, ny), f.bottom = std::max(f.bottom, ny);
            } else {
                queue.push_back({nx, ny});
                // The size after the push is the index plus one: the first neighbour taken has
                // index 1 and mark 2.
                m = static_cast<int>(queue.size());
            }
        }
    }
    // This needs a second pass, since a neighbour may get its index only later in the search.
    for (const auto& [dx, dy] : queue) {
        f.area.push_back(dy * w + dx);
        std::array<int, 4> n{};
        for (int k = 0; k < 4; ++k) n[k] = mark(dx + kSides[k][0], dy + kSides[k][1]) - 1;
        f.next.push_back(n);  // an edge pixel's mark -1 becomes -2: below 0 either way
    }
    return f;
}

}  // namespace

bool known_fill_applies(const RasterPage& page, int x, int y, int reach, const KnownFill& known) {
    return known.reach == reach && window_inside(page, x, y, reach);
}

KnownFillResult fill_known_area(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                                const KnownFill& known) {
    uint8_t* const start = page.pixels + (static_cast<long long>(y) * page.width + x);
    // Comes before any write, so kSearch leaves the page untouched for an ordinary fill.
    for (const int step : known.edge)
        if (!stops(start[step], stop1, stop2)) return KnownFillResult::kSearch;
    // The edge is closed: the flood cannot leave the area, and the area lies inside the window.
    if (stops(start[0], stop1, stop2)) return KnownFillResult::kNotOpen;
    bool all_open = true;
    for (const int step : known.area) all_open = all_open && !stops(start[step], stop1, stop2);
    if (all_open) {
        for (const int step : known.area) start[step] = fill;
        return KnownFillResult::kFilled;
    }
    // Something inside stops the flood too: only what the start reaches around it is filled.
    std::vector<char> taken(known.area.size(), 0);
    std::vector<int> queue{0};
    taken[0] = 1;
    for (size_t next = 0; next < queue.size(); ++next) {
        for (const int n : known.next[static_cast<size_t>(queue[next])]) {
            if (n < 0 || taken[static_cast<size_t>(n)]) continue;
            if (stops(start[known.area[static_cast<size_t>(n)]], stop1, stop2)) continue;
            taken[static_cast<size_t>(n)] = 1;
            queue.push_back(n);
        }
    }
    for (const int i : queue) start[known.area[static_cast<size_t>(i)]] = fill;
    return KnownFillResult::kFilled;
}

bool known_fill_learns(const RasterPage& page, int x, int y, int reach, const KnownFill& known) {
    return known.searches < kMaxSearches && window_inside(page, x, y, reach);
}

bool raster_paint_near_learning(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                                int reach, std::vector<int>& work, KnownFill& known) {
    if (!known_fill_learns(page, x, y, reach, known))
        return raster_paint_near(page, x, y, fill, stop1, stop2, reach, work);
    // Counted before the outcome is known, so searches that leak use up the allowance too.
    ++known.searches;
    // Must precede the paint, which overwrites the pixels this search reads.
    std::optional<KnownFill> found = find_area(page, x, y, stop1, stop2, reach);
    const bool filled = raster_paint_near(page, x, y, fill, stop1, stop2, reach, work);
    // A larger area still serves when stop pixels close off part of it, so 90 pixels replace 40
    // but not the reverse.
    if (found && filled && found->area.size() > known.area.size()) {
        // The new record starts with a count of 0; without this copy the limit would start over.
        found->searches = known.searches;
        known = std::move(*found);
    }
    return filled;
}

KnownFill* KnownFills::find_or_add(uint64_t key) {
    auto found = fills_.find(key);
    if (found != fills_.end()) return &found->second;
    if (fills_.size() >= kMaxFills) return nullptr;
    // Creates an entry with reach -1, which known_fill_applies refuses until an area is learned.
    return &fills_[key];
}

}  // namespace qeva
