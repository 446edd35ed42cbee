// A console font for the text cells: 256 glyphs, 8 pixels wide, in code page 437 order, read from
// a PSF1 or PSF2 font file (gzip'd or plain) through the font's Unicode table.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qeva {

struct ConsoleFont {
    int height = 0;
    std::vector<uint8_t> rows;  // 256 * height bytes, one per glyph row, bit 7 the leftmost pixel
    const uint8_t* glyph(uint8_t code) const { return rows.data() + code * height; }
};

// The decompressed bytes of a PSF font; nothing when they are not a usable 8-pixel-wide font.
std::optional<ConsoleFont> parse_psf(std::span<const uint8_t> data);
// Reads and parses a font file; nothing when it is missing or unusable.
std::optional<ConsoleFont> load_console_font(const std::string& path);
// The stand-in when no font file is there: a hollow block for every visible character.
ConsoleFont block_font(int height);

}  // namespace qeva
