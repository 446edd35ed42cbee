// The pictures of buildings, vehicles, aircraft, boats, network nodes and the plain marks.
#include <cmath>
#include <string>

#include "maps/projection.h"
#include "maps/symbol_font.h"
#include "maps/symbol_pen.h"

namespace qeva {

namespace {

constexpr int kRed = 12, kBlack = 0;

// Draws a pair of wheels 3 pixels below the symbol's point, the right one last, which matters to
// strings that continue from the pen.
void wheels(const SymbolPen& p, int dx, int r) {
    p.circle(-dx, 3, r, p.colour);
    p.circle(dx, 3, r, p.colour);
}

// The road vehicles share wheels and, except for b, a body box. The strings use relative moves, so
// each part hangs on where the circle, box or string before it left the pen; changing the order of
// the calls pulls the picture apart.
void road_vehicle(const SymbolPen& p, char code) {
    wheels(p, 4, 1);
    if (code == 'b') {
        p.draw("u6l2r2d2l9h1r2fg3r5e3");
        return;
    }
    p.fill_box(-7, 0, 7, 2, p.colour);
    if (code == '>' || code == 'P') p.draw("m-12,-3e2r3d3u3r3f3");
    // The marks in fixed colours on P, f and a continue from the end of the body string, so they
    // must come after it.
    if (code == 'P') p.draw("c9l12dr12dl12");
    if (code == 'v' || code == 'a') p.draw("m-14,-2u3rd3u3r4d3u3r4d3u3r2f3");
    if (code == '=') p.draw("m-14,-3u3l2r6d3r6u3r2d3");
    if (code == 'j') p.draw("m-14,-3u3r5f3");
    if (code == 'k' || code == 'f') {
        // Drawing the extra wheel moves the pen, so its place is kept and put back for the string
        // that follows. These are screen coordinates and go to the screen directly; p.pen would
        // add the symbol's point a second time.
        const int px = p.sc.pen_x(), py = p.sc.pen_y();
        p.circle(10, 3, 1, p.colour);
        p.sc.move_pen(px, py);
        p.draw("ru4r2f2d2l4u2");
    }
    if (code == 'f') p.draw("c12bm-4,-4l13dr13dl13");
    if (code == 'a') p.draw("c12bll11dr11");
}

// The offset (0, -1) turned as the turtle turns its moves, so the fill starts inside the
// fuselage whatever the course.
void fill_turned(const SymbolPen& p) {
    const double a = p.angle * 3.14159265 / 180;
    // At 0 degrees the first offset is (0, -1), straight up; at 90 degrees it is about (-1, 0), to
    // the left, since the turn is counter-clockwise and y runs downwards.
    const double c = std::cos(a), s = std::sin(a);
    // Rounding can put the nearest pixel on the outline at some angles, so points 1, 2 and 3
    // pixels along are tried until a fill succeeds. When none does, the aircraft stays an outline.
    for (int k : {1, 2, 3}) {
        if (p.fill(pixel(-k * s), pixel(-k * c))) return;
    }
}

// The turn travels in a string of its own, so the picture's text is the same for every course and
// can be kept compiled.
void aircraft(const SymbolPen& p, std::string_view picture) {
    p.sc.draw("TA" + std::to_string(p.angle));  // built for each course: not kept compiled
    p.draw(picture);
    // The turn stays in force until it is changed, and later pictures would come out rotated
    // without this reset. The fill can follow it because fill_turned works out the rotation
    // itself.
    p.draw("TA0");
    fill_turned(p);
}

void bus(const SymbolPen& p, char code) {
    wheels(p, 8, 2);
    p.fill_box(-11, -1, 11, 2, p.colour);
    // The string first goes back 22 pixels, the width of the box from -11 to 11. The roof then
    // runs right by four steps of 4, one of 3 and a diagonal of 3, again 22, and comes down on the
    // front end of the box.
    p.draw("l22u6r4d3u3r4d3u3r4d3u3r4d3u3r3f3");
    if (code == 'R') {
        p.line(-3, -4, 7, -1, p.colour);
        p.line(1, -3, 2, 1, p.colour);
    }
}

// The box (x - a, y - 0.6 r)-(x + b, y + 0.55 r) of the view-dependent area marks.
void range_box(const SymbolPen& p, double r, double left, double right) {
    p.box(pixel(-left * r), pixel(-0.6 * r), pixel(right * r), pixel(0.55 * r), p.colour);
}

}  // namespace

// A fill without arguments starts one pixel above the symbol's point and stops at the symbol's
// colour. An outline filled that way must therefore be closed, in that colour, around that pixel,
// or the paint runs out over the map.
void draw_picture(const SymbolPen& p, char code) {
    const int c = p.colour;
    switch (code) {
        case '-':
            p.draw("br3d4l8u5g2e6f6h2u9d2ng1f1");
            p.fill();
            break;
        case 'y':
            p.draw("be3d4l8u5g2e6f6h2u7r4l7g1e2bd2bre2bd2bre2");
            p.fill();
            break;
        case '_':
            p.circle(0, 0, 6, c);
            p.fill();
            break;
        case 'W':
            p.circle(0, 0, 5, c);
            p.fill();
            p.circle(0, 0, 8, c);
            break;
        case '#':
            p.draw("dg3lu3h3r3e3rf3r3g3d3lh4");
            p.fill();
            break;
        case '=': case '>': case 'b': case 'v': case 'f': case 'j': case 'a': case 'k': case 'P':
            road_vehicle(p, code);
            break;
        case ']':
        case '[':
            // The closing bu4 brings the pen back to where the string began, so the cross that may
            // follow is centred in the box. The diamond below does the same with bu5.
            p.draw("bd4l5u8r10d8l5bu4");
            if (code == ']') p.draw(numeral_font(kFontCross));
            else p.fill();
            break;
        case '&': case '}': case 'x':
            p.draw("bd5h5e5f5g5bu5");
            if (code == '}') p.draw(numeral_font(kFontPlus));
            if (code == '&') p.fill();
            break;
        case ';': p.draw("l5m+5,-10m+5,10lm-4,-9m-4,+9"); break;
        case '.': p.draw(numeral_font(kFontCross)); break;
        case '/':
            p.circle(0, 0, 3, c);
            p.fill();
            break;
        case '\'': aircraft(p, "bgd5l2dr6ul2u5r6uh2l4u3hgd3l4g2dr6"); break;
        case '^': aircraft(p, "bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4"); break;
        case 'Z':
            p.draw("bdl2u4r4d4l2");
            p.fill();
            break;
        case 'O':
            p.circle(0, -8, 8, c);
            // The circle's centre is at -8 and the screen's aspect may flatten it, so the usual
            // start at -1 could fall outside; -10 is well within.
            p.fill(0, -10);
            p.fill_box(-3, 0, 3, 3, c);
            // The narrow black ellipse must come after the fill, which stops only at the symbol's
            // colour and would paint over it.
            p.circle(0, -8, 7, kBlack, 0, 0, 2);
            break;
        case 'X':
            p.circle(5, -3, 5, c);
            p.fill_box(0, 0, 10, 1, c);
            p.draw("l10u2m-9,-2l2ng2ne2nh2nf2r2m+9,-2u4l10r22");
            break;
        case 'Y':
        case 's':
            p.draw("l6d2r13e2l8");
            // The hull runs from y = 0 down to y = 2, so its inside is at y = 1; the default start
            // at -1 would flood the area above the boat.
            p.fill(0, 1);
            p.draw(code == 'Y' ? "r3u11m-8,8r13m-4,-4" : "l4u4r8f3h6");
            break;
        case 'o': p.circle(0, 0, 4, c); break;
        // Angles are in radians counter-clockwise from east and 3.2 is just over half a turn, so
        // this is the upper half of the circle and the next case the lower half.
        case ')': p.circle(0, 0, 4, c, 0, 3.2); break;
        case 'u': p.circle(0, 0, 4, c, 3.2, 0); break;
        case 'i':
            p.circle(0, 0, 15, c, 0, 0, 0.3);
            p.draw("r4m+3,-4u10f5m-2,-4m+5,+3m-6,-2m+5,-2m-5,+2e3m-5,+3g7");
            p.draw("m+3,-6m-4,1m+5,-2h4m+6,+2d11m-2,+2lh6g7r7u7");
            p.fill(-5, -2);
            break;
        case '!':
            // The bars cover -5 to -3, -1 to 1 and 3 to 5, which leaves one clear column between
            // neighbours.
            for (int i : {-5, -1, 3}) p.fill_box(i, -3, i + 2, 3, c);
            break;
        case ',':
            p.fill_box(-5, 1, 3, 3, c);
            p.fill_box(0, -3, 3, 3, c);
            break;
        case '+':
            p.fill_box(-2, -3, 2, 3, c);
            p.fill_box(-5, -1, 5, 1, c);
            break;
        case '\\':
            p.draw("bd4l7e7f7l7");
            p.fill();
            break;
        case '%':
            p.circle(0, -2, 2, c);
            p.circle(-3, 2, 2, c);
            p.circle(3, 2, 2, c);
            break;
        case 'z': p.fill_box(-5, -4, 4, 1, c); break;
        case 'r': p.draw("m-3,-12m+3,-12rm+3,+12l5r5m-3,+12u24d24r3d3l6u3r3"); break;
        case 'U': case 'R': bus(p, code); break;
        case 'M': {
            const int apple = p.view.dim ? 8 : kRed;
            p.circle(0, 0, 6, apple);
            // The ring is not drawn in the symbol's colour, so its own colour is passed as the
            // border too; the default border would not stop the paint at the ring.
            p.fill(0, -1, apple, apple);
            // Puts the pen back on the symbol's point after the circle and fill, because the
            // strings below are relative to it.
            p.pen(0, 0);
            p.draw("c10u5h2l");
            p.draw("c14r8f1l9");
            p.draw("r10dl10");
            p.draw("c11r8gl6");
            p.draw("ul2br6l2d");
            break;
        }
        case 'n': p.draw("bdl3e4f4l4"); break;
        case 'm': {
            // The frame sits on the text cell whose corner is nearest, so the milepost's number
            // written on the text grid lands inside it.
            const int h = p.sc.cell_height();
            // With 14-pixel cells a point at (45, 100) moves to (48, 98). Dividing as double keeps
            // the fraction that picks the nearest cell; whole-number division would drop it.
            p.sc.move_pen(pixel(p.x / 8.0) * 8, pixel(static_cast<double>(p.y) / h) * h);
            p.draw("l2u16r28d16l27");
            break;
        }
        case 'd':
        case 'K':
            p.draw("lu6l4d6l3u7m+9,-4m+9,4d7l3u6l4d6l");
            if (code == 'K') p.draw("l16u7r30d7l16r10u16f3dh3");
            // The house string ends 2 pixels right of its start, so l16 reaches -14 and r30 then
            // reaches 16, a frame around the house.
            break;
        case 'h': p.draw("l15u6r6u9r2d9r6u4r16d4l16r16d6l7u4l4d4l5"); break;
        case 'V': p.draw("bd3l4d3r8u3l8h5e4f2ng4r6e2f4g2nh4g3"); break;
        case 'c': {
            // The radius is inversely proportional to the view range, so the mark keeps its size
            // on the ground: 512 pixels at range 64, 256 at range 128. The range must be above
            // zero.
            const double r = 32768 / p.view.range;
            p.circle(pixel(0.6 * r), pixel(-0.2 * r), pixel(r), c);
            break;
        }
        // At range 64 r is 128, so the box reaches 256 pixels left and 128 right of the point; the
        // next case gives r = 8 there.
        case 'q': range_box(p, 8192 / p.view.range, 2, 1); break;
        case '?': range_box(p, 512 / p.view.range, 1, 1); break;
        case 'L':
            p.draw("bl3m+2,-12u3r2d3l2r2m+2,12c10l9r12lbu14");
            p.draw("c14m+7,+3bu8m-7,3bl10m-7,-3bd8m+7,-3");
            break;
        case 'N':
            p.draw("l3m+2,-7m+4,+1m-2,7br11");
            p.draw("c11g2h2g2h4g2h2g2h2g2h2bd6br4e2f2e2f2");
            break;
        default: break;  // a single pixel
    }
}

}  // namespace qeva
