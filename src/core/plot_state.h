// What station plotting keeps between calls: the symbol filter of the SHOW JUST menu and the
// screen points of the last station drawn (its position and the end of its course vector).
#pragma once
#include <string>

namespace qeva {

struct PlotState {
    std::string symbol_filter;   // a symbol code, "DoL", "DoM", "DoW" or empty
    bool filter_active = false;
    int last_x = 0, last_y = 0;          // position of the last station drawn
    int vector_x = 0, vector_y = 0;      // end of its course vector
};

}  // namespace qeva
