// A fresh station on the fake platform with its own data directory, and helpers to write map
// lists and map files into it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/station.h"
#include "support/fake_platform.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

namespace qeva::test {

struct MapPlatform : FakePlatform {
    MapPlatform() : FakePlatform("qeva-maps", {"MAPS"}) {}
};

class MapTest : public testing::Test {
protected:
    MapPlatform fake;
    Platform& pf = fake.pf;
    Station st;

    void write(const std::string& dos_path, const std::vector<std::string>& lines) {
        pf.files.write_lines(dos_path, lines);
    }
    // A plain map file: header, then the records as given, then the labels.
    static std::vector<std::string> plain_map(float top, float west, float ppd,
                                              const std::vector<std::string>& records,
                                              const std::vector<std::string>& labels = {}) {
        std::vector<std::string> l = {number_text(top) + ", top",   number_text(west) + ", west",
                                      number_text(ppd) + ", ppd",   "0, a", "0, b", "0, c", "0, d",
                                      "Plain"};
        l.insert(l.end(), records.begin(), records.end());
        l.push_back("0,-1");
        l.push_back("0, labels");
        l.insert(l.end(), labels.begin(), labels.end());
        return l;
    }
    // Counts the pixels of a colour on the draw page, from pixel row y0 down.
    int count_colour(int colour, int y0 = 0) const {
        int n = 0;
        for (int y = y0; y < fake.screen.height(); ++y)
            for (int x = 0; x < fake.screen.width(); ++x) n += fake.screen.point(x, y) == colour;
        return n;
    }
};

}  // namespace qeva::test
