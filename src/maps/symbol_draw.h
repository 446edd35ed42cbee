// Drawing one station symbol at a pixel position: digits and letters in the numeral font, the
// pictures of the symbol set, the turned aircraft, the tails and the range-dependent symbols.
#pragma once
#include <string>

#include "maps/symbol_pen.h"

namespace qeva {

struct Station;
struct Platform;

// Draws the symbol of the code at (x, y) in the colour; course in degrees (0 north), speed,
// and width (used by the area symbol only, whose course and speed slots carry its second
// point and whose colour carries 10 x colour + shape). Sets the activity text.
void draw_symbol(Station& st, Platform& pf, char code, float course, float speed, int x, int y,
                 int colour, int width);
// The same without the station: the view facts given directly.
void draw_symbol_on(Screen& screen, const SymbolView& view, char code, float course, float speed,
                    int x, int y, int colour, int width);
// The view facts of the station's map on the screen.
SymbolView symbol_view(const Station& st, const Screen& screen);
// The turn of the aircraft pictures for a course: the whole part of -course, 0 when that lies
// above 0 or below -360.
int aircraft_turn(float course);

}  // namespace qeva
