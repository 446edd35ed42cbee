// Maidenhead locators and the own grid-square report sent while the grid-square mode is on.
// Example: 40.0 N, 105.0 W is "DN70ma"; the own report stamp then reads "@DN70ma]".
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The 6-character locator of a position (longitude positive west).
std::string cursor_locator(double lat, double lon);
// Grid-square mode on: both own records carry "@" + the cursor's locator + "]" in columns 18-25
// and the beacon text as comment; off: the own time stamp goes back.
void set_own_grid_report(Station& st, Platform& pf);

}  // namespace qeva
