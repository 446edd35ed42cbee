// make_icon: the program's desktop icon, drawn by its own symbol pictures.
//
//   make_icon OUTDIR
//
// Writes OUTDIR/SIZExSIZE/apps/qeva.png for 48, 128 and 256 pixels (the hicolor theme's
// layout): the car and the home station of the symbol set, scaled up pixel for pixel on the
// map's dark blue.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "core/error_handler.h"
#include "maps/symbol_draw.h"
#include "platform/png_writer.h"
#include "platform/screen.h"

using namespace qeva;

namespace {

constexpr int kBackground = 1;  // dark blue
constexpr int kBorder = 9;      // light blue
constexpr int kCanvas = 40;     // the drawing area of the page, in page pixels

struct Crop {
    int left, top, right, bottom;
};

// The box of every pixel in the drawing area that is not background.
Crop drawn_box(const uint8_t* page) {
    Crop c{kCanvas, kCanvas, -1, -1};
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (page[y * Screen::kWidth + x] != kBackground) {
                c.left = std::min(c.left, x), c.right = std::max(c.right, x);
                c.top = std::min(c.top, y), c.bottom = std::max(c.bottom, y);
            }
    return c;
}

// One icon of size x size: the cropped drawing scaled by a whole factor, centred, framed.
std::vector<uint8_t> icon(const uint8_t* page, const Crop& c, int size) {
    int w = c.right - c.left + 1, h = c.bottom - c.top + 1;
    int scale = std::max(1, (size * 3 / 4) / std::max(w, h));
    int ox = (size - w * scale) / 2, oy = (size - h * scale) / 2;
    int frame = std::max(1, size / 48);
    std::vector<uint8_t> out(size * size, kBackground);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (x < frame || y < frame || x >= size - frame || y >= size - frame) {
                out[y * size + x] = kBorder;
                continue;
            }
            int px = (x - ox) / scale + c.left, py = (y - oy) / scale + c.top;
            if (x >= ox && y >= oy && px <= c.right && py <= c.bottom)
                out[y * size + x] = page[py * Screen::kWidth + px];
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUTDIR\n";
        return 2;
    }
    try {
        Screen screen;
        screen.fill_box(0, 0, kCanvas - 1, kCanvas - 1, kBackground);
        SymbolView view;
        draw_symbol_on(screen, view, '-', 0, 0, 12, 24, 14, 0);   // the home station, yellow
        draw_symbol_on(screen, view, '>', 90, 30, 27, 24, 12, 0);  // a car heading east, red
        const uint8_t* page = screen.page_pixels(screen.draw_page());
        Crop crop = drawn_box(page);
        if (crop.right < crop.left) {
            std::cerr << "make_icon: the symbols drew nothing\n";
            return 1;
        }
        std::vector<uint32_t> palette;
        for (int i = 0; i < 16; ++i) palette.push_back(screen.rgb(i));
        for (int size : {48, 128, 256}) {
            std::filesystem::path dir = std::filesystem::path(argv[1]) /
                                        (std::to_string(size) + "x" + std::to_string(size)) /
                                        "apps";
            std::filesystem::create_directories(dir);
            std::vector<uint8_t> pixels = icon(page, crop, size);
            write_indexed_png((dir / "qeva.png").string(), size, size, pixels.data(), palette);
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
