// The own grid-square report used while the grid-square mode is on.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Builds the own grid report after the mode changed.
void set_own_grid_report(Station& st, Platform& pf);

}  // namespace qeva
