// Positions typed on the prompt line: the latitude and longitude entry (defaulting to the text
// it is given, usually the map cursor's), and the own position set by INPUTS My-pos.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Whether an 18-character position text "DDMM.mmN/DDDMM.mmW" is well formed: digits where the
// digits go, N or S and E or W, minutes below 60, a longitude starting with 0 or 1.
bool position_text_ok(const std::string& text);
// The cursor's text with the blanks of whole minutes ("07630   W") written as the zeros they
// stand for ("07630.00W"), so that it can be offered, accepted and sent as it is.
std::string filled_position_text(const std::string& text);
// A typed answer written over the text: the latitude (first = true) or the longitude part is
// reset to zeros and overwritten from its first column; an empty answer keeps it.
void apply_position_answer(std::string& text, const std::string& answer, bool latitude);
// Asks for latitude and longitude until the text is well formed; false (the text left as it
// was) when the operator leaves with Esc or the program is asked to quit meanwhile, or when a
// refused text got no answer at all, so that a default that cannot be taken never holds the
// station in the dialogue.
bool position_entry(Station& st, Platform& pf, std::string& text);
// INPUTS My-pos: entered, edited, confirmed and stored as the own station; Esc at any of its
// questions changes nothing.
void own_position_entry(Station& st, Platform& pf);

}  // namespace qeva
