// A fresh station on the fake platform (virtual clock, scripted keys and ports, a private data
// folder) for the start-up, loop and error-handler tests.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

inline std::filesystem::path fresh_folder(const std::string& name) {
    auto dir = std::filesystem::path(testing::TempDir()) /
               (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct LoopPlatform {
    std::filesystem::path dir = fresh_folder("qeva-loop");
    VirtualClock clock;
    Files files{dir};
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }};
    FakeSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};
    ~LoopPlatform() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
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
