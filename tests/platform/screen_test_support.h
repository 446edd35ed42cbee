// Pixel counting helpers for the screen tests.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace qeva::testing_support {

// Starts inverted, so the first matching pixel sets all four bounds. With no match count stays 0,
// max_x and max_y stay -1, and a check such as max_y <= 13 passes, so test count as well where it
// matters.
struct Extent {
    int min_x = 1 << 30, min_y = 1 << 30, max_x = -1, max_y = -1, count = 0;
};

inline Extent extent_of(const Screen& s, int page, int colour) {
    Extent e;
    const uint8_t* px = s.page_pixels(page);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (px[y * s.width() + x] == colour) {
                e.min_x = std::min(e.min_x, x), e.max_x = std::max(e.max_x, x);
                e.min_y = std::min(e.min_y, y), e.max_y = std::max(e.max_y, y);
                ++e.count;
            }
    return e;
}

// The result owns its bytes, so later drawing cannot change it.
inline std::vector<uint8_t> page_copy(const Screen& s, int page) {
    const uint8_t* px = s.page_pixels(page);
    return std::vector<uint8_t>(px, px + s.width() * s.height());
}

}  // namespace qeva::testing_support
