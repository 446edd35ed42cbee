// The interpreter of turtle drawing strings (BASIC's DRAW): moves of a pen that draw lines on a
// screen, with prefixes, colour, turn angle and scale that carry over from string to string.
#pragma once
#include <string_view>

namespace qeva {

class Screen;

struct TurtleState {
    int x = 0, y = 0;     // the pen
    int colour = 15;
    double angle = 0;     // degrees, counter-clockwise
    int scale = 4;        // a count of n moves n * scale / 4 pixels
};

// Runs the commands from the turtle's pen on the screen's draw page. Anything it does not
// understand is skipped; no string can make it fail.
void run_turtle(std::string_view commands, TurtleState& turtle, Screen& screen);

}  // namespace qeva
