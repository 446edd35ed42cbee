/*
 * Turns palette indices into a PNG by way of a temporary file that replaces the target only once
 * it is complete. The public function checks the sizes, prepares the colours and row pointers and
 * owns the file handle, while the libpng calls sit in a helper that reports failure as false.
 * Every failure ends in the same DeviceIO error naming the target path.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "util/errors.h"

namespace qeva {

namespace {

// libpng reports errors by longjmp, so nothing in here owns a C++ object.
bool write_png_file(FILE* out, int width, int height, png_bytep* rows, const png_color* colours,
                    int colour_count) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call lands here with a nonzero value, so both structs are freed
    // at this one place.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, const_cast<png_colorp>(colours), colour_count);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const std::vector<uint32_t>& palette) {
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256)
        raise(ErrorCode::DeviceIO, path);
    // Splits 0xRRGGBB into bytes: 0x123456 becomes 0x12, 0x34, 0x56.
    std::vector<png_color> colours(palette.size());
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                      static_cast<png_byte>(palette[i])};
    // The rows point into the caller's pixels without copying them, so row 2 of a 640-wide picture
    // starts at index 1280.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width);

    const std::string temp = path + ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) raise(ErrorCode::DeviceIO, path);
    bool ok = write_png_file(out, width, height, rows.data(), colours.data(),
                             static_cast<int>(colours.size()));
    // fclose stands first so that the file is closed even after a failed write; it also reports
    // buffered data that could not be written out.
    ok = (std::fclose(out) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        // The error_code form does not throw on a failed removal, so the caller still gets
        // DeviceIO.
        std::filesystem::remove(temp, ec);
        raise(ErrorCode::DeviceIO, path);
    }
}

}  // namespace qeva
