// An event the prompt rows wait for besides the keyboard: a click of the serial mouse on the
// sensor port, whose reader lives above. A hook because a prompt anywhere may be waiting for it:
// the key the mouse left, or "" when it left none.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Defined by the serial mouse (sensors/serial_mouse.cpp).
std::string mouse_key(Station& st, Platform& pf);

}  // namespace qeva
