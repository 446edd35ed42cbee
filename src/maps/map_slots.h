// The four in-memory map slots: finding the selected entry's map in a slot, choosing a slot to
// load into (in turn, then the least-drawn), and loading a map file into it.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;
struct MapState;

// The slot holding the list name (the last match wins), -1 when none.
int find_slot(const MapState& m, const std::string& name);
// The slot the next load goes to; evicts the least-drawn slot once all four were used in turn.
int choose_load_slot(MapState& m);
// Current slot := the slot holding the selected entry's map, loading it on a miss. Ends the
// program when no map file could ever be opened.
void find_or_load_map(Station& st, Platform& pf);
// Loads the selected entry's map file into a slot (the banner, the file, the failures).
void load_map(Station& st, Platform& pf);

}  // namespace qeva
