// Arbitrary bytes as a turtle drawing string on a screen, and as a console font file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/console_font.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] & 1) {
        qeva::parse_psf(rest);
        return 0;
    }
    static qeva::Screen screen;  // reused: fonts are read once, state carries over like a run
    std::string_view commands(reinterpret_cast<const char*>(rest.data()), rest.size());
    screen.draw(commands);
    screen.print_at(data[0] >> 2, static_cast<int>(size % 90) - 5, commands, data[0]);
    return 0;
}
