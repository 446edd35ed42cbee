/*
 * Cuts fixed columns out of the grid file's lines and turns them into chart areas; the first
 * area's name then tells whether a grid has been read.
 */
#include "maps/cap_grid.h"

#include "util/text.h"

namespace qeva {

std::vector<CapArea> parse_cap_grid(const std::vector<std::string>& lines) {
    // Sized in advance, so even no lines at all give 37 entries.
    std::vector<CapArea> out(kCapAreas);
    for (int i = 0; i < kCapAreas && i < static_cast<int>(lines.size()); ++i) {
        const std::string r = left(lines[static_cast<size_t>(i)], 24);
        CapArea& a = out[static_cast<size_t>(i)];
        a.name = left(r, 6);
        a.north = val(mid(r, 8, 5));
        a.west = val(mid(r, 14, 5));
        a.columns = static_cast<int>(val(mid(r, 20, 2)));
        a.rows = static_cast<int>(val(mid(r, 23, 2)));
    }
    return out;
}

bool cap_grid_loaded(const std::vector<CapArea>& areas) {
    return !areas.empty() && left(areas[0].name, 3) == "ALB";
}

}  // namespace qeva
