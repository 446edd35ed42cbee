/*
 * Loads a font file into memory, recognises PSF1 or PSF2 by its first bytes and rearranges the
 * glyphs into code page 437 order. The two readers check the header and return only a layout and a
 * Unicode map, and parse_psf then copies the bitmaps out of the same input bytes by those offsets.
 * block_font builds a substitute without any file.
 */
#include "platform/console_font.h"

#include <zlib.h>

#include <unordered_map>

#include "platform/cp437.h"

namespace qeva {

namespace {

// Bounds the memory a file can take after decompression, when a small compressed file may grow far
// beyond its size on disk.
constexpr size_t kMaxFileBytes = 4u << 20;

uint32_t le32(std::span<const uint8_t> d, size_t at) {
    // Low byte first. The caller must have checked that four bytes are there; the cast keeps a
    // high top byte out of the sign bit of int.
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// One UTF-8 character from the table; advances at. Returns 0xFFFFFFFF on a broken sequence.
char32_t next_utf8(std::span<const uint8_t> d, size_t& at, size_t end) {
    uint8_t b = d[at++];
    // The number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFFFFFF;
    // The shifted mask keeps the lead byte's payload bits. For C3 A9 it leaves 3, and the loop
    // makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so an end mark 0xFF that cuts a sequence short is
        // still seen by the caller's loop.
        if (at >= end || (d[at] & 0xC0) != 0x80) return 0xFFFFFFFF;
        c = (c << 6) | (d[at++] & 0x3F);
    }
    return c;
}

// A font's layout as offsets into the input bytes, which must outlive it; an empty by_unicode
// means that no table entries were read.
struct RawFont {
    int height = 0;
    size_t glyphs = 0;
    size_t bytes_per_glyph = 0;
    size_t glyph_offset = 0;
    std::unordered_map<char32_t, size_t> by_unicode;  // first glyph that shows the character
};

std::optional<RawFont> read_psf1(std::span<const uint8_t> d) {
    if (d.size() < 4) return std::nullopt;
    RawFont f;
    uint8_t mode = d[2];
    f.height = d[3];
    f.glyphs = (mode & 0x01) ? 512 : 256;
    f.bytes_per_glyph = f.height;
    f.glyph_offset = 4;
    if (f.height == 0 || d.size() < f.glyph_offset + f.glyphs * f.bytes_per_glyph) return std::nullopt;
    // Either bit announces a table of 16-bit values, low byte first, with one list for each glyph,
    // closed by 0xFFFF.
    if (mode & 0x06) {
        size_t at = f.glyph_offset + f.glyphs * f.bytes_per_glyph;
        for (size_t g = 0; g < f.glyphs && at + 1 < d.size(); ++g) {
            bool in_sequence = false;
            while (at + 1 < d.size()) {
                char32_t u = d[at] | (d[at + 1] << 8);
                at += 2;
                if (u == 0xFFFF) break;
                // What follows 0xFFFE are combinations of several characters, not single ones, so
                // the rest of this glyph's list is skipped.
                if (u == 0xFFFE) in_sequence = true;
                else if (!in_sequence) f.by_unicode.try_emplace(u, g);
            }
        }
    }
    return f;
}

std::optional<RawFont> read_psf2(std::span<const uint8_t> d) {
    if (d.size() < 32) return std::nullopt;
    uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16);
    uint32_t per_glyph = le32(d, 20), height = le32(d, 24), width = le32(d, 28);
    // At 8 pixels wide a row is one byte, so the bytes per glyph must equal the height. These
    // limits also keep the divisor below from being zero.
    if (width != 8 || height == 0 || height > 64 || per_glyph != height || count == 0 || count > 65536)
        return std::nullopt;
    RawFont f;
    f.height = static_cast<int>(height);
    f.glyphs = count;
    f.bytes_per_glyph = per_glyph;
    f.glyph_offset = header;
    // The header is compared with the size first so that the subtraction cannot wrap, and dividing
    // avoids a product that could overflow. 512 glyphs of height 16 need 8192 bytes after the
    // header.
    if (header < 32 || header > d.size() || (d.size() - header) / per_glyph < count) return std::nullopt;
    if (flags & 0x01) {
        size_t at = header + static_cast<size_t>(count) * per_glyph;
        for (size_t g = 0; g < f.glyphs && at < d.size(); ++g) {
            bool in_sequence = false;
            while (at < d.size()) {
                uint8_t b = d[at];
                // 0xFF and 0xFE never occur in UTF-8, so they are tested before decoding as end of
                // glyph and start of sequences.
                if (b == 0xFF) { ++at; break; }
                if (b == 0xFE) { ++at; in_sequence = true; continue; }
                char32_t u = next_utf8(d, at, d.size());
                if (u != 0xFFFFFFFF && !in_sequence) f.by_unicode.try_emplace(u, g);
            }
        }
    }
    return f;
}

}  // namespace

std::optional<ConsoleFont> parse_psf(std::span<const uint8_t> data) {
    std::optional<RawFont> raw;
    if (data.size() >= 2 && data[0] == 0x36 && data[1] == 0x04) raw = read_psf1(data);
    else if (data.size() >= 4 && data[0] == 0x72 && data[1] == 0xB5 && data[2] == 0x4A && data[3] == 0x86)
        raw = read_psf2(data);
    // A PSF1 height is one byte and can reach 255, so the limit of 64 is applied here as well.
    if (!raw || raw->height > 64) return std::nullopt;

    ConsoleFont font;
    font.height = raw->height;
    font.rows.assign(256 * static_cast<size_t>(font.height), 0);
    auto question = raw->by_unicode.find(U'?');
    for (int code = 0; code < 256; ++code) {
        size_t g = 0;
        if (raw->by_unicode.empty()) {
            g = static_cast<size_t>(code);  // no table: the font is in PC order
        } else {
            // A character the font lacks gets the glyph of the question mark, or stays blank when
            // that is missing too.
            auto it = raw->by_unicode.find(cp437_to_unicode(static_cast<uint8_t>(code)));
            if (it != raw->by_unicode.end()) g = it->second;
            else if (question != raw->by_unicode.end()) g = question->second;
            else continue;
        }
        // Without a table, a font of fewer than 256 glyphs has none for the higher codes; their
        // rows stay zero.
        if (g >= raw->glyphs) continue;
        const uint8_t* src = data.data() + raw->glyph_offset + g * raw->bytes_per_glyph;
        std::copy(src, src + font.height, font.rows.begin() + code * font.height);
    }
    return font;
}

std::optional<ConsoleFont> load_console_font(const std::string& path) {
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buffer[16384];
    for (;;) {
        int n = gzread(in, buffer, sizeof buffer);
        // End of file and a read error both stop the loop, and parse_psf decides whether the bytes
        // gathered so far make a font. Plain files pass through zlib unchanged.
        if (n <= 0) break;
        data.insert(data.end(), buffer, buffer + n);
        if (data.size() > kMaxFileBytes) break;
    }
    gzclose(in);
    return parse_psf(data);
}

ConsoleFont block_font(int height) {
    ConsoleFont font;
    font.height = height;
    font.rows.assign(256 * static_cast<size_t>(height), 0);
    // Codes 0 to 32 and 255 stay blank.
    for (int code = 33; code < 255; ++code) {
        uint8_t* g = font.rows.data() + code * height;
        // At height 16, rows 1 and 14 are solid bars and rows 2 to 13 only the two sides; the
        // empty outer rows and columns keep neighbouring blocks apart.
        for (int r = 1; r < height - 1; ++r) g[r] = (r == 1 || r == height - 2) ? 0x7E : 0x42;
    }
    return font;
}

}  // namespace qeva
