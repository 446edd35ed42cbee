// Every symbol picture drawn with its drawing strings compiled gives the same page, pen and
// turtle state as with the strings run as they are: on a busy map, at the page's edges and off
// it, turned, in both screen kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maps/projection.h"
#include "maps/symbol_draw.h"
#include "platform/draw_string.h"
#include "platform/screen.h"

namespace qeva {
namespace {

// Lines of every colour across the page and some text, the same on both screens.
void busy_map(Screen& s) {
    s.clear();
    for (int k = 0; k < 40; ++k) {
        const int c = k % 16;
        s.line(k * 17 % 640, 0, (k * 53 + 100) % 640, s.height() - 1, c);
        s.line(0, k * 9 % s.height(), 639, (k * 31) % s.height(), (c + 5) % 16);
    }
    // Clear patches where the outlines close and the fills stay inside them; one with a dot of
    // the symbols' colour inside, where a fill stops.
    s.fill_box(290, 150, 350, 200, 0);
    s.fill_box(90, 240, 170, 310, 0);
    s.fill_box(440, 50, 530, 120, 0);
    s.pset(486, 84, 15);
    s.print_at(3, 10, "QQ3CAR-9  QQ3WX", 14);
    s.print_at(13, 38, "TEXT", 11);
}

struct Drawn {
    std::vector<uint8_t> page;
    int pen_x, pen_y, colour, scale;
    double angle;
};

Drawn state_of(const Screen& s) {
    const uint8_t* p = s.page_pixels(s.draw_page());
    return {{p, p + s.width() * s.height()},
            s.pen_x(),
            s.pen_y(),
            s.draw_colour(),
            s.draw_scale(),
            s.draw_angle()};
}

TEST(SymbolCompiled, EveryPictureDrawsTheSamePixelsAsItsStrings) {
    struct Where {
        int x, y;
    };
    const std::vector<Where> places = {{320, 175}, {130, 275},    {4, 6},    {485, 85},  {636, 346},
                                       {320, -4},  {-6, 120},     {644, 60}, {200, 353}, {310, 170},
                                       {100, 900}, {7999, -7999}, {130, 180}};
    const float courses[] = {0, 45, 300};
    const int colours[] = {15, 11};
    for (ScreenMode mode : {ScreenMode::Ega350x16, ScreenMode::Cga200x2}) {
        Screen plain(mode), compiled(mode);
        TurtleCache cache;
        for (int code = 33; code <= 126; ++code) {
            if (code == 'l') continue;  // the area symbol draws no pictures
            busy_map(plain);
            busy_map(compiled);
            int n = 0;
            for (float course : courses) {
                for (int colour : colours) {
                    for (Where w : places) {
                        SymbolView view;
                        view.f = vertical_factor(plain);
                        view.range = (n % 3 == 0) ? 4 : (n % 3 == 1) ? 64 : 1024;
                        view.tint = view.dim = n % 2 == 1;
                        n = (n + 1) % 5;
                        draw_symbol_on(plain, view, static_cast<char>(code), course, 30, w.x, w.y,
                                       colour, 0);
                        view.turtles = &cache;
                            draw_symbol_on(compiled, view, static_cast<char>(code), course, 30, w.x,
                                       w.y, colour, 0);
                        EXPECT_EQ(plain.pen_x(), compiled.pen_x())
                            << char(code) << " at " << w.x << "," << w.y;
                        EXPECT_EQ(plain.pen_y(), compiled.pen_y())
                            << char(code) << " at " << w.x << "," << w.y;
                    }
                }
            }
            const Drawn a = state_of(plain), b = state_of(compiled);
            EXPECT_TRUE(a.page == b.page)
                << "symbol " << char(code) << " mode " << static_cast<int>(mode);
            EXPECT_EQ(a.colour, b.colour) << char(code);
            EXPECT_EQ(a.angle, b.angle) << char(code);
            EXPECT_EQ(a.scale, b.scale) << char(code);
        }
    }
}

}  // namespace
}  // namespace qeva
