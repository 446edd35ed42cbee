// The weather pictures (clouds, storms, sun, fire, fog, snow ...) and the tails drawn under
// some of them: the sun's half ring and rays, and rain.
#include <algorithm>
#include <cmath>

#include "maps/projection.h"
#include "maps/symbol_font.h"
#include "maps/symbol_pen.h"

namespace qeva {

namespace {

constexpr int kRed = 12, kYellow = 14, kWhite = 15, kBrown = 6;

// Vertical size of a circle of radius r at the screen's own aspect.
double aspect_of(const SymbolPen& p) { return p.sc.default_aspect(); }

// A ray from radius r1 to r2 at angle a (radians counter-clockwise from east).
void ray(const SymbolPen& p, double a, double r1, double r2, int colour) {
    const double k = aspect_of(p);
    p.line(pixel(std::cos(a) * r1), pixel(-std::sin(a) * r1 * k), pixel(std::cos(a) * r2),
           pixel(-std::sin(a) * r2 * k), colour);
}

// The cloud: the upper outline of five overlapping arcs over two base lines, 56 pixels wide,
// drawn as one closed outline so that the storm cloud can be filled.
void cloud(const SymbolPen& p) {
    struct Arc { int cx, cy, r; };
    constexpr Arc arcs[] = {{-18, 1, 10}, {-5, -3, 11}, {12, -1, 9}, {5, -6, 12}, {21, 2, 7}};
    const double k = aspect_of(p);
    constexpr int kLeft = -28, kRight = 28, kBase = 6;
    int prev_x = kLeft, prev_y = kBase;
    for (int u = kLeft; u <= kRight; ++u) {
        double top = kBase;
        for (const Arc& a : arcs) {
            const double d = (u - a.cx) / static_cast<double>(a.r);
            if (std::fabs(d) <= 1) top = std::min(top, a.cy - a.r * k * std::sqrt(1 - d * d));
        }
        const int ty = pixel(top);
        p.line(prev_x, prev_y, u, ty, p.colour);
        prev_x = u, prev_y = ty;
    }
    p.line(prev_x, prev_y, kRight, kBase, p.colour);
    p.line(kLeft, kBase, 0, kBase, p.colour);
    p.line(0, kBase, kRight, kBase, p.colour);
}

void lightning(const SymbolPen& p) {
    // Placed so that the bolt's middle lies over the symbol's point, where it is filled.
    p.pen(16, 9);
    p.draw("c15l25u4g12m+10,-21f6m+12,-21m+8,4m-21,25");
    p.fill(0, -1, p.colour, kWhite);
}

void pennant(const SymbolPen& p, bool gale) {
    p.pen(0, 0);
    p.draw("c12bm+5,+10m-10,-22r12g7");
    p.fill(1, -10, kRed, kRed);
    if (gale) {
        p.pen(0, -5);
        p.draw("c12d5r11g7");
        p.fill(3, 2, kRed, kRed);
    }
}

void stars(const SymbolPen& p) {
    for (int i : {-10, 0, 10}) {
        p.draw_at(i, 0, numeral_font(kFontPlus));
        p.draw_at(i, 0, numeral_font(kFontCross));
    }
}

void fire(const SymbolPen& p) {
    p.fill_box(-12, -2, 12, 0, kRed);
    p.fill_box(-1, -16, 3, 0, kBrown);
    p.disc(-6, -5, 4, p.colour);
    p.disc(7, -5, 4, p.colour);
    p.disc(1, -11, 5, p.colour);
    p.circle(3, -21, 3, kYellow);
    p.circle(7, -26, 4, kYellow);
}

void hurricane(const SymbolPen& p) {
    p.circle(0, 0, 9, p.colour, 0.2, 1.8);
    p.circle(0, 0, 9, p.colour, 2.3, 3.9);
    p.circle(0, 0, 9, p.colour, 4.4, 6.0);
    p.disc(0, 0, 3, p.colour);
}

void orbit(const SymbolPen& p) {
    p.circle(0, 0, 12, p.colour, 0, 0, 0.3);
    p.circle(0, 0, 9, p.colour, 0, 0, 2.2);
    p.line(10, -6, -12, 5, p.colour);
    p.line(-10, -6, 5, 5, p.colour);
}

}  // namespace

bool draw_weather_picture(const SymbolPen& p, char code) {
    const int c = p.colour;
    switch (code) {
        case '`': case 'p': case '(': cloud(p); break;
        case 'T':
            cloud(p);
            lightning(p);
            break;
        case 't': {
            constexpr int pts[6][3] = {{2, -2, 2}, {5, -4, 3}, {8, -7, 5},
                                       {10, -11, 8}, {13, -16, 11}, {15, -22, 14}};
            for (const auto& q : pts) p.circle(q[0], q[1], q[2], c);
            break;
        }
        case ':': fire(p); break;
        case 'S': orbit(p); break;
        case 'w':
            for (int row : {-3, 3}) {
                p.circle(-5, row, 5, c, 0, 3.14);
                p.circle(5, row, 5, c, 3.14, 6.28);
            }
            break;
        case '$':
            p.circle(0, 0, 6, kYellow);
            for (double a : {0.9, 1.57, 2.24}) ray(p, a, 8, 13, kYellow);
            break;
        case '<': pennant(p, false); break;
        case 'g': pennant(p, true); break;
        case '*': case 'e': stars(p); break;
        case '{':
            p.line(-14, -6, 8, -6, c);
            p.line(-8, -2, 14, -2, c);
            p.line(-14, 2, 10, 2, c);
            p.line(-10, 6, 14, 6, c);
            break;
        case 'Q':
            for (int r : {3, 6, 9, 12}) p.circle(0, 0, r, c);
            break;
        case '@': hurricane(p); break;
        default: return false;
    }
    return true;
}

void draw_tail(const SymbolPen& p, char code) {
    if (code == '$' || code == 'p') {
        p.circle(0, 0, 11, kYellow, 3.1, 0);
        for (double a : {3.5, 4.0, 4.71, 5.4, 5.9}) ray(p, a, 13, 18, kYellow);
    }
    if (code == '"' || code == 'e' || code == 'T') {
        for (int i = -24; i <= 24; i += 8) p.line(i, 6, i + 4, 10, p.colour);
    }
}

}  // namespace qeva
