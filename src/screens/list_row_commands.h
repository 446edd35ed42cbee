// The one-key commands on the entry under the list cursor: the POSITIONS commands (alarm,
// change, delete, home, kill, move, quit, track, uplink, mark) and the heard-list commands
// (all beacons, create posit, delete, home map).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Enter on the "POSITS" screen (and a find that found a station-table entry).
void positions_commands(Station& st, Platform& pf);
// Enter on an "LS..." screen (and a find that found a heard entry).
void heard_list_commands(Station& st, Platform& pf);
// Removes heard entry i (above 0), moving the later ones up with their paths and counts.
void delete_heard_entry(Station& st, int i);

}  // namespace qeva
