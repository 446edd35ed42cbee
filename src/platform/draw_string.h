// The interpreter of turtle drawing strings (BASIC's DRAW): moves of a pen that draw lines on a
// screen, with prefixes, colour, turn angle and scale that carry over from string to string. A
// string drawn often is compiled once into a program: its moves as a plain list, and the pixels
// it draws from an unturned, unscaled pen, put on the page without running the moves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/screen.h"

namespace qeva {

struct TurtleState {
    int x = 0, y = 0;     // the pen
    int colour = 15;
    double angle = 0;     // degrees, counter-clockwise
    int scale = 4;        // a count of n moves n * scale / 4 pixels
};

// Runs the commands from the turtle's pen on the screen's draw page. Anything it does not
// understand is skipped; no string can make it fail.
void run_turtle(std::string_view commands, TurtleState& turtle, Screen& screen);

// One command of a compiled string, the B and N prefixes before a move folded into it.
struct TurtleOp {
    enum Kind : uint8_t { kRelative, kAbsolute, kColour, kAngle, kScale, kPaint };
    Kind kind = kRelative;
    bool no_draw = false, go_back = false;  // a move's B and N prefixes
    long long a = 0, b = 0;  // a move's offset or point; the colour or scale; paint's fill, border
    double angle = 0;        // kAngle: the new turn angle
};

// The pixels a program draws from a pen at angle 0 and scale 4, by colour, and where it leaves
// the pen and the colour.
struct TurtleStamp {
    static constexpr int kTurtleColour = INT32_MIN;  // the turtle's colour when drawn
    struct Part {
        int colour = kTurtleColour;
        PixelShape shape;
    };
    std::vector<Part> parts;
    int end_dx = 0, end_dy = 0;
    int end_colour = kTurtleColour;  // the colour last set, or kTurtleColour for none
    int reach = 0;                   // the farthest any point lies from the pen in x or y
};

struct TurtleProgram {
    std::vector<TurtleOp> ops;
    // Only for strings of relative moves and colours that stay near the pen.
    std::optional<TurtleStamp> stamp;
};

TurtleProgram compile_turtle(std::string_view commands);
// The same as running the string the program was compiled from.
void run_turtle(const TurtleProgram& program, TurtleState& turtle, Screen& screen);

// Programs of the strings drawn so far, each compiled when it is first drawn. The strings drawn
// often are literals, so a program is found by where the string's text lies and then checked
// against the text: a string built on the fly at a reused address is compiled afresh.
class TurtleCache {
public:
    // Null when the cache is full: the caller then draws the string itself.
    const TurtleProgram* program(std::string_view commands);

private:
    static constexpr size_t kMaxPrograms = 512;
    struct Entry {
        std::string text;
        TurtleProgram program;
    };
    std::unordered_map<const char*, Entry> programs_;
};

}  // namespace qeva
