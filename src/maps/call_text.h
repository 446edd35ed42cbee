// The call-sign text beside a station symbol on the map's text grid.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Writes the call sign (or a milepost's "{...}" text) for the symbol at (x, y) in the colour,
// unless the symbol, the range, the last command or the screen limits rule it out.
void call_sign_text(Station& st, Platform& pf, const std::string& record, double x, double y,
                    int colour, bool mark, double age);

}  // namespace qeva
