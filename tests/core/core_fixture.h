// A fresh station on a fake platform for the table, prompt and configuration tests: virtual
// clock, scripted keys, fake ports and a private data folder. A prompt left waiting for keys
// that never come ends the wait after an hour of virtual time instead of hanging the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/station.h"
#include "support/fake_platform.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva::test {

struct CorePlatform : FakePlatform {
    explicit CorePlatform(DateTime start = DateTime{}) : FakePlatform("qeva-core", {}, start) {
        clock.set_idle_hook([this](double s) {
            clock.advance(s);
            if (clock.elapsed() > 3600) pf.quit_requested = true;
        });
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
