/*
 * Draws one symbol by its code, trying the kinds in a fixed order: area, font character, then
 * picture with tail. draw_symbol records the activity and gathers the view facts from the station,
 * then hands over to draw_symbol_on, which needs no station.
 */
#include "maps/symbol_draw.h"

#include <cmath>

#include "core/station.h"
#include "maps/area_primitive.h"
#include "maps/projection.h"
#include "maps/symbol_font.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

int aircraft_turn(float course) {
    const double a = -static_cast<double>(course);
    // The cast drops the fraction toward zero, so course 90.7 turns by -90; a course outside 0 to
    // 360 gives no turn.
    if (!(a <= 0 && a >= -360)) return 0;  // also NaN
    return static_cast<int>(a);
}

SymbolView symbol_view(const Station& st, const Screen& screen) {
    SymbolView v;
    v.f = vertical_factor(screen);
    v.range = st.maps.range;
    v.tint = st.maps.features.tint;
    v.dim = st.maps.features.dim;
    return v;
}

namespace {

// The font entry in black, twice, one pixel apart: a bold character.
void bold_character(const SymbolPen& p, int entry) {
    p.draw_at(1, 0, numeral_font(entry));
    p.draw_at(0, 0, numeral_font(entry));
}

// Codes that are not drawn at all at this range (not even their pixel).
bool hidden_at_range(char code, double range) {
    switch (code) {
        case 'i': return range <= 8;
        case 'm': return range >= 64;
        case 'c': return range <= 256;
        case 'q': return range <= 64;
        case '?': return range <= 4;
        default: return false;
    }
}

}  // namespace

void draw_symbol_on(Screen& screen, const SymbolView& view, char code, float course, float speed,
                    int x, int y, int colour, int width) {
    // Must come first: here speed is the second x, course the second y, and colour a combined
    // code. For 144, colour 14 and shape 4, the mask below would leave 0.
    if (code == 'l') {
        draw_area(screen, x, y, colour, static_cast<double>(speed), static_cast<double>(course),
                  width);
        return;
    }
    SymbolPen p{screen, x, y, colour & 15, view, aircraft_turn(course)};
    if (int entry = font_entry_of(code); entry >= 0) {
        if (entry < 10) {
            p.fill_box(-4, -4, 5, 3, p.colour);
        } else {
            // Dividing by the vertical factor adapts the circle's aspect to the screen's line
            // count.
            p.circle(0, 0, 5, p.colour, 0, 0, 0.75 / view.f);
            p.fill();
        }
        bold_character(p, entry);
        return;
    }
    // Font characters have already returned, so range hides pictures only.
    if (hidden_at_range(code, view.range)) return;
    if (view.tint && (code == 'c' || code == 'q' || code == '?')) p.colour = 4;
    screen.pset(x, y, p.colour);
    // The general pictures are tried only when the weather set does not take the code; the tail is
    // offered in both cases.
    if (!draw_weather_picture(p, code)) draw_picture(p, code);
    draw_tail(p, code);
}

void draw_symbol(Station& st, Platform& pf, char code, float course, float speed, int x, int y,
                 int colour, int width) {
    st.loop.activity = kSymbolActivity;
    st.loop.activity_symbol = code;
    st.loop.activity_course = course;
    st.loop.activity_speed = speed;
    SymbolView view = symbol_view(st, pf.screen);
    // symbol_view leaves the turtles unset, so they are linked here for drawings that go through
    // the station.
    view.turtles = &st.plot.turtles;
    draw_symbol_on(pf.screen, view, code, course, speed, x, y, colour, width);
    st.loop.activity = "Finished Draw Symbol";
}

}  // namespace qeva
