// A report stored over a station entry, and what follows a store: the map symbol erased and
// drawn again, the POSITS line rewritten, the track point (the track history written out when
// its buffer is full) and the street-list export.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Store: applies the record to the current station index (reject rule, movement and range tests,
// protection, track point, redraw).
void store(Station& st, Platform& pf, const std::string& record);

}  // namespace qeva
