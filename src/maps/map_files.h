// The map list and the map files: choosing and loading the map for a view.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void load_start_map(Station& st, Platform& pf);

}  // namespace qeva
