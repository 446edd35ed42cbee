// The latest-packets list: one line per heard station.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// A heard entry got new text: redraws its line on the latest-packets screen, or shows the
// activity mark on the map.
void show_heard_activity(Station& st, Platform& pf, int heard_index);

}  // namespace qeva
