// Projection and drawing of the map.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Redraws the map at the current view.
void redraw_map(Station& st, Platform& pf);

}  // namespace qeva
