// The fake machine: a virtual clock, a data directory, a headless screen, scripted keys, the
// tone log and scripted serial ports, wired into one Platform. The scenario harness, the tests,
// the fuzz targets, the tools and the benchmarks all run the station on it.
#pragma once
#include <filesystem>

#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace qeva {

struct FakeMachine {
    VirtualClock clock;
    Files files;
    Screen screen;
    Keyboard keyboard;
    Speaker speaker;
    FakeSerialPorts serial;
    Platform pf;

    explicit FakeMachine(const std::filesystem::path& dir, DateTime start = DateTime{},
                         bool keep_tone_log = true, ScreenMode mode = ScreenMode::Ega350x16)
        : clock(start),
          files(dir),
          screen(mode),
          speaker([this] { return clock.elapsed(); }, keep_tone_log),
          pf{clock, files, screen, keyboard, speaker, serial} {}
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;
};

}  // namespace qeva
