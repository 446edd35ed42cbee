// The station list screens and the hooked-station commands: scroll offsets, the list cursor,
// the browse indices, the hook ring and what the last find found.
#pragma once
#include <string>

namespace qeva {

struct ScreensState {
    // First entry shown: the POSITIONS list, the LATEST list and HEARD LOG together, the ALL list.
    int positions_offset = 0;
    int heard_offset = 0;
    int all_offset = 0;
    // Last entry of the page shown (the lists' end index).
    int page_end = 0;
    // The LATEST list was last shown with full-length lines (">"), so paging keeps them.
    bool latest_full = false;

    // List cursor: a small circle at x and pixel row y; y = -1 while none is drawn.
    int cursor_x = 131;
    double cursor_y = -1;
    int cursor_direction = 1;

    // Browse indices of "+" / "-" and of "N".
    int browse = 0;
    int weather_browse = 0;
    // Screen point where the hook ring was last drawn.
    int ring_x = 0, ring_y = 0;
    // What the last find found (0 nothing ... 7 heard table only) and the found text row - 1.
    int find_result = 0;
    int found_row = 0;
};

}  // namespace qeva
