// A fresh station on the fake platform for the status line, viewer and help tests. Keys can be
// pushed up front or handed out one step per idle wait, so a test sees the screen exactly when
// the program waits for the operator. Virtual time: a wait of 75 seconds costs nothing.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

struct UtilPlatform {
    std::filesystem::path dir;
    VirtualClock clock;
    Files files;
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }};
    FakeSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};
    Station st;
    // Run one per idle wait, in order, before the virtual time moves on.
    std::deque<std::function<void()>> on_idle;
    int idles = 0;

    static std::filesystem::path fresh_dir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        auto d = std::filesystem::path(testing::TempDir()) /
                 ("qeva-util-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d / "SYSTEM");
        std::filesystem::create_directories(d / "README");
        return d;
    }

    UtilPlatform() : dir(fresh_dir()), files(dir) {
        clock.set_idle_hook([this](double s) {
            ++idles;
            if (!on_idle.empty()) {
                auto step = std::move(on_idle.front());
                on_idle.pop_front();
                step();
            }
            clock.advance(s);
            if (clock.elapsed() > 3600) pf.quit_requested = true;
        });
    }
    ~UtilPlatform() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string row(int r) const { return screen.text_row(screen.draw_page(), r); }
    void type(const std::string& text) {
        for (char c : text) keyboard.push(std::string(1, c));
    }
    // "line 1" .. "line n" in the file.
    void numbered_file(const std::string& dos_path, int n) {
        std::vector<std::string> lines;
        for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
        files.write_lines(dos_path, lines);
    }
};

}  // namespace qeva::test
