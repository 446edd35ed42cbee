// A flood fill's area remembered: a symbol's outline encloses the same pixels wherever it is
// drawn, so the fill of that outline is found within the area it found before, not searched
// for through the whole window around it.
#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/raster.h"

namespace qeva {

struct KnownFill {
    int reach = -1;  // the window the area was found in; -1: nothing known yet
    // The area's pixels as steps along the page from the start (the start first), with the
    // indices of their four neighbours in it (-1: an edge pixel).
    std::vector<int> area;
    std::vector<std::array<int, 4>> next;
    std::vector<int> edge;                         // the area's 4-neighbours outside it, as steps
    int left = 0, top = 0, right = 0, bottom = 0;  // the box of the edge, offsets from the start
    int searches = 0;                              // searches made to find the area
};

// When what is known applies at (x, y) - the window inside the page, the same reach - the box
// of the pixels fill_known_area reads.
bool known_fill_applies(const RasterPage& page, int x, int y, int reach, const KnownFill& known);

enum class KnownFillResult { kFilled, kNotOpen, kSearch };
// Where every edge pixel of the known area stops the flood, the flood from (x, y) stays within
// the area: it is filled there (kFilled), or nothing when the start does not take the fill
// (kNotOpen), just as raster_paint_near would. Otherwise nothing changes (kSearch).
KnownFillResult fill_known_area(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                                const KnownFill& known);

// Whether raster_paint_near_learning would search to learn the area (the window inside the
// page, a few searches at most): it needs every text cell of the window drawn out first.
bool known_fill_learns(const RasterPage& page, int x, int y, int reach, const KnownFill& known);
// raster_paint_near; its area is remembered in `known` when the window lies inside the page and
// the area is larger than the one known (a few searches at most).
bool raster_paint_near_learning(RasterPage& page, int x, int y, uint8_t fill, int stop1, int stop2,
                                int reach, std::vector<int>& work, KnownFill& known);

// The remembered fills of the symbol pictures, each under a key the caller makes of what drew
// the outline and where the fill starts.
class KnownFills {
  public:
    // Null when the table is full: the fill then searches as usual.
    KnownFill* find_or_add(uint64_t key);

  private:
    static constexpr size_t kMaxFills = 4096;
    std::unordered_map<uint64_t, KnownFill> fills_;
};

}  // namespace qeva
