// The map list and the map files: where a map file is, and loading the start map.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// "MAPS\" + the list name, unless the name names its own place (a drive "X:", a leading "\"
// or ".."), when it is used as it is. Trailing blanks are dropped.
std::string map_path(const std::string& list_name);

// At start-up: the configured view, the map list (first time when the configuration gave no
// centre), and the map for the view in a slot (drawn later by start-up).
void load_start_map(Station& st, Platform& pf);

}  // namespace qeva
