// The operator's own position entry.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// INPUTS My-pos: entered and stored as the own station.
void own_position_entry(Station& st, Platform& pf);

}  // namespace qeva
