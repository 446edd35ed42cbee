// The overlay character of an alternate-table symbol (record column 34 a digit or a capital
// letter): a small black character on a patch of the symbol's colour at the symbol's point.
#pragma once

namespace qeva {

class Screen;

// Whether the symbol table column holds an overlay character.
bool is_overlay(char table);
// Draws the overlay character at (x, y) on a patch of the colour; nothing for any other character.
void draw_overlay(Screen& screen, char overlay, int x, int y, int colour);

}  // namespace qeva
