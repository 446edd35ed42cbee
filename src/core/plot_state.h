// What station plotting keeps between calls: the symbol filter of the SHOW JUST menu, the
// screen points of the last station drawn (its position and the end of its course vector) and
// the symbol pictures' drawing strings, compiled once.
#pragma once
#include <string>

#include "platform/draw_string.h"

namespace qeva {

struct PlotState {
    std::string symbol_filter;   // a symbol code, "DoL", "DoM", "DoW" or empty
    bool filter_active = false;
    int last_x = 0, last_y = 0;          // position of the last station drawn
    int vector_x = 0, vector_y = 0;      // end of its course vector
    TurtleCache turtles;                 // the pictures' drawing strings
};

}  // namespace qeva
