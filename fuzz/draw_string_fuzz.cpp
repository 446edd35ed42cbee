// Arbitrary bytes as a turtle drawing string, drawn as it is and compiled, from a start the first
// byte picks: the two must leave the same page and turtle, or the target aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/draw_string.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kSetups[] = {"", "C12", "TA90", "TA-90", "TA37", "S8", "S3", "A2 S12"};
    static const int kPens[][2] = {{320, 175}, {2, 3}, {-20, 340}, {268435400, 100}};
    const char* setup = kSetups[data[0] & 7];
    const int* pen = kPens[(data[0] >> 3) & 3];
    const bool two_colour = (data[0] & 0x20) != 0;
    std::string_view commands(reinterpret_cast<const char*>(data + 1), size - 1);

    const qeva::ScreenMode mode = two_colour ? qeva::ScreenMode::Cga200x2 : qeva::ScreenMode::Ega350x16;
    static qeva::Screen plain(mode), compiled(mode);  // reused: fonts are read once
    for (qeva::Screen* s : {&plain, &compiled}) {
        if (s->mode() != mode) s->set_mode(mode);
        s->clear();
        s->line(0, 0, 639, s->height() - 1, 7);
        s->draw("TA0 S4 C15");
        s->draw(setup);
        s->move_pen(pen[0], pen[1]);
    }
    plain.draw(commands);
    compiled.draw(qeva::compile_turtle(commands));
    const size_t bytes = static_cast<size_t>(plain.width()) * plain.height();
    if (plain.pen_x() != compiled.pen_x() || plain.pen_y() != compiled.pen_y() ||
        plain.draw_colour() != compiled.draw_colour() || plain.draw_angle() != compiled.draw_angle() ||
        plain.draw_scale() != compiled.draw_scale() ||
        std::memcmp(plain.page_pixels(0), compiled.page_pixels(0), bytes) != 0)
        std::abort();
    return 0;
}
