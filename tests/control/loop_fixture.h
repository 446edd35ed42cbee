// A fresh station on the fake platform (virtual clock, scripted keys and ports, a private data
// folder) for the start-up, loop and error-handler tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "support/fake_platform.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

struct LoopPlatform : FakePlatform {
    LoopPlatform() : FakePlatform("qeva-loop") {}
};

class LoopTest : public testing::Test {
protected:
    LoopPlatform fake;
    Platform& pf = fake.pf;
    Station st;

    LoopTest() { st.loop.fatal_wait_limit = 5; }  // a fatal report never hangs a test

    std::string row(int r) { return fake.screen.text_row(fake.screen.draw_page(), r); }
    // The text printed at row 1 from column 52, trailing blanks removed.
    std::string error_field() {
        std::string s = row(1).substr(51);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

}  // namespace qeva::test
