// The station list screens and the hooked-station commands.
#pragma once
#include <string>

namespace qeva {

struct ScreensState {
    // First entry shown on the heard-table lists (LATEST, HEARD LOG, digipeaters) and the last
    // entry of the page shown.
    int heard_offset = 0;
    int page_end = 0;
};

}  // namespace qeva
