// A fresh station on a fake platform for the table, prompt and configuration tests: virtual
// clock, scripted keys, fake ports and a private data folder. A prompt left waiting for keys
// that never come ends the wait after an hour of virtual time instead of hanging the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

struct CorePlatform {
    std::filesystem::path dir;
    VirtualClock clock;
    Files files;
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }};
    FakeSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};

    static std::filesystem::path fresh_dir() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        auto d = std::filesystem::path(testing::TempDir()) /
                 ("qeva-core-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }

    explicit CorePlatform(DateTime start = DateTime{})
        : dir(fresh_dir()), clock(start), files(dir) {
        clock.set_idle_hook([this](double s) {
            clock.advance(s);
            if (clock.elapsed() > 3600) pf.quit_requested = true;
        });
    }
    ~CorePlatform() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void type_answers(std::initializer_list<const char*> answers) {
        for (const char* a : answers) {
            for (const char* c = a; *c; ++c) keyboard.push(std::string(1, *c));
            keyboard.push("\r");
        }
    }
    std::string row(int r) { return screen.text_row(screen.draw_page(), r); }
};

}  // namespace qeva::test
