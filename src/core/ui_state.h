// The keyboard side of the program: prompt rows, menus, toggles set from the menus.
#pragma once
#include <string>

namespace qeva {

struct UiState {};

}  // namespace qeva
