// The station list screens and the hooked-station commands.
#pragma once
#include <string>

namespace qeva {

struct ScreensState {};

}  // namespace qeva
