// Morse, the text viewer and the status line with channel load.
#pragma once
#include <string>

namespace qeva {

struct UtilState {};

}  // namespace qeva
