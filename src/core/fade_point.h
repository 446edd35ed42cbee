// Fade points: an own object at the map cursor marking where a signal faded, numbered by pass
// and by point within the pass.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// "(" + three letters of the own call + ")" + pass letter + point digit + 3 blanks.
std::string fade_point_name(const std::string& own_call, int pass, int point);
// F5: asks whether a new pass begins, then adds the point at the cursor to the station table;
// returns the record to store over it.
std::string mark_fade_point(Station& st, Platform& pf);

}  // namespace qeva
