// The street-map export STREETS.GPS: the newest 50 stations in decimal degrees (east and north
// positive) for a street-map program, replaced as a whole.
//    38.98517     -76.48517      Type- QQ9OWN
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Writes the street-map export file (Klynas option on).
void export_streets(Station& st, Platform& pf);
// The street-list output after a store (Klynas option on).
void street_list_output(Station& st, Platform& pf);

}  // namespace qeva
