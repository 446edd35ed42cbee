// What the decoders ask of the screens above them: a heard entry's line or activity mark, and
// the telemetry page redrawn on a new report. Defined by the screens that own them.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// A heard entry got new text: redraws its line on the latest-packets screen, or shows the
// activity mark on the map (screens/latest_list.cpp).
void show_heard_activity(Station& st, Platform& pf, int heard_index);
// The telemetry page ("TLM" screen); `clear` starts it on a fresh page (screens/telemetry.cpp).
void telemetry_page(Station& st, Platform& pf, bool clear);

}  // namespace qeva
