// The station list screens (positions, all, heard ...).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Shows the positions list.
void show_positions_list(Station& st, Platform& pf);

}  // namespace qeva
