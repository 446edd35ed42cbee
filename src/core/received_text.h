// Received text on the station's screens: with the control-character filter on (the JUNK
// setting, which also keeps such lines off the traffic line), each control byte shows as one
// mark instead of a glyph that passes for text.
//   "Fm QQ2BBB   :hel\x07lo" is shown as "Fm QQ2BBB   :hel■lo"
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct TncState;

// Code page 437's small square.
constexpr char kControlMark = '\xFE';

// The text with every byte below 32 and 127 made kControlMark while the filter is on.
std::string shown_text(const TncState& tnc, std::string_view text);

}  // namespace qeva
