// The fill of a symbol's outline: a flood fill kept near the symbol, so that an outline with a
// gap colours a little of the map at most, never the whole screen.
#pragma once

namespace qeva {

class Screen;

// Fills from (x, y) with the colour up to the border colour (pixels of the fill colour stop it
// too), 4-connected, on the draw page. A region that would reach `reach` pixels from the start
// is not a closed outline: nothing is filled then. The pen ends at (x, y) as after a paint.
// Returns whether anything was filled.
bool fill_symbol(Screen& screen, int x, int y, int colour, int border, int reach = 40);

}  // namespace qeva
