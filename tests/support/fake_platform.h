// The fake machine every test runs on: a virtual clock, a private data folder named after the
// running test, a headless screen, scripted keys, the tone log and scripted serial ports, wired
// into one Platform. The folder is removed when the fake is destroyed.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include "platform/fake_machine.h"

namespace qeva::test {

// A new, empty folder under the test temp dir: prefix + suite + test name + process id, with
// subfolders. The process id keeps apart the same test run at once from two builds (a normal
// and a sanitizer suite, or two work trees on one machine), which would remove each other's
// files.
inline std::filesystem::path fresh_test_folder(const std::string& prefix,
                                               std::initializer_list<const char*> subfolders) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix;
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    name += "-" + std::to_string(::getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    // Several checkouts may run the same tests at once: the process makes the folder its own.
    name += "-" + std::to_string(::getpid());
    auto dir = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* sub : subfolders) std::filesystem::create_directories(dir / sub);
    return dir;
}

struct FakePlatform {
    std::filesystem::path dir;
    FakeMachine machine;
    VirtualClock& clock = machine.clock;
    Files& files = machine.files;
    Screen& screen = machine.screen;
    Keyboard& keyboard = machine.keyboard;
    Speaker& speaker = machine.speaker;
    FakeSerialPorts& serial = machine.serial;
    Platform& pf = machine.pf;

    explicit FakePlatform(const std::string& prefix = "qeva",
                          std::initializer_list<const char*> subfolders = {},
                          DateTime start = DateTime{})
        : dir(fresh_test_folder(prefix, subfolders)), machine(dir, start) {}
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;
    ~FakePlatform() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace qeva::test
