// What the prompt rows ask of the sensor port while they wait for a key: a key left by the
// serial mouse (a click), or "" when the mouse left none.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Defined by the serial mouse (sensors/serial_mouse.cpp).
std::string mouse_key(Station& st, Platform& pf);

}  // namespace qeva
