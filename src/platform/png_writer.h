// Writing an 8-bit indexed picture as a PNG file, through a temporary file and a rename so that
// no reader ever sees half a picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qeva {

// pixels: width * height palette indices; palette: 0xRRGGBB per index (at most 256).
// A file that cannot be written throws QevaError DeviceIO.
void write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const std::vector<uint32_t>& palette);

}  // namespace qeva
