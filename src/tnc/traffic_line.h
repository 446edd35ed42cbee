// The traffic line on the bottom screen row: the received line and what became of it.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Writes text from the column on the bottom row (not on VIEW, with a hooked station or with
// the borders display on). With the control-character filter on, a text holding control
// characters is replaced by a notice.
void show_traffic_line(Station& st, Platform& pf, int column, const std::string& text);

}  // namespace qeva
