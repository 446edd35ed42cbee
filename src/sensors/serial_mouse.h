// The serial mouse on the sensor port.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Reads one mouse packet and hands its button and movement on.
void read_mouse(Station& st, Platform& pf);

}  // namespace qeva
