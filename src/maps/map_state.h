// The map side: view, map list, the four map slots, cursor, plotting switches.
#pragma once
#include <string>

namespace qeva {

struct MapState {};

}  // namespace qeva
