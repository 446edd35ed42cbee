// The drawing context of one symbol: the screen, the symbol's point and colour, and the view
// facts some pictures depend on. Offsets are pixels from the symbol's point, y downwards.
#pragma once
#include <string_view>

#include "maps/symbol_fill.h"
#include "platform/draw_string.h"
#include "platform/screen.h"

namespace qeva {

// What a picture needs to know of the view.
struct SymbolView {
    double f = 1;         // vertical screen factor
    double range = 64;    // view range in miles
    bool tint = false;    // the Tint feature switch
    bool dim = false;     // the Dim feature switch
    // The compiled drawing strings of the pictures; none: the strings are run as they are.
    TurtleCache* turtles = nullptr;
};

struct SymbolPen {
    Screen& sc;
    int x = 0, y = 0, colour = 15;
    SymbolView view;
    int angle = 0;        // turn of the aircraft pictures, degrees counter-clockwise

    void pen(int dx, int dy) const { sc.move_pen(x + dx, y + dy); }
    // A picture's drawing string (kept compiled when the view has the cache).
    void draw(std::string_view s) const {
        const TurtleProgram* compiled = view.turtles ? view.turtles->program(s) : nullptr;
        if (compiled) sc.draw(*compiled);
        else sc.draw(s);
    }
    void draw_at(int dx, int dy, std::string_view s) const { pen(dx, dy), draw(s); }
    // Fill from an offset point with a colour up to a border (both the symbol colour by default).
    bool fill(int dx = 0, int dy = -1, int c = -1, int border = -1) const {
        return fill_symbol(sc, x + dx, y + dy, c < 0 ? colour : c, border < 0 ? (c < 0 ? colour : c) : border);
    }
    void circle(int dx, int dy, int r, int c, double a = 0, double b = 0, double aspect = 0) const {
        sc.circle(x + dx, y + dy, r, c, a, b, aspect);
    }
    // A circle filled from its centre.
    void disc(int dx, int dy, int r, int c) const {
        circle(dx, dy, r, c);
        fill_symbol(sc, x + dx, y + dy, c, c);
    }
    void line(int dx1, int dy1, int dx2, int dy2, int c) const {
        sc.line(x + dx1, y + dy1, x + dx2, y + dy2, c);
    }
    void box(int dx1, int dy1, int dx2, int dy2, int c) const {
        sc.box(x + dx1, y + dy1, x + dx2, y + dy2, c);
    }
    void fill_box(int dx1, int dy1, int dx2, int dy2, int c) const {
        sc.fill_box(x + dx1, y + dy1, x + dx2, y + dy2, c);
    }
};

// The pictures of the codes that are neither digits nor the letters A-J, drawn after the
// symbol's own pixel; weather pictures and the tails in their own file.
void draw_picture(const SymbolPen& p, char code);
bool draw_weather_picture(const SymbolPen& p, char code);  // false: not a weather code
void draw_tail(const SymbolPen& p, char code);

}  // namespace qeva
