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
#include "support/fake_platform.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

struct UtilPlatform : FakePlatform {
    Station st;
    // Run one per idle wait, in order, before the virtual time moves on.
    std::deque<std::function<void()>> on_idle;
    int idles = 0;

    UtilPlatform() : FakePlatform("qeva-util", {"SYSTEM", "README"}) {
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
