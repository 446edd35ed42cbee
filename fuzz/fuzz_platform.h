// The fake machine the file fuzz targets share: a data directory made once per process, a
// virtual clock whose idle polls are bounded (nothing may wait for the operator), and the
// splitting of an input into text lines.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/fake_machine.h"

namespace qeva::fuzz {

// The data directories this process made, removed when it ends: libFuzzer and the corpus
// replays both end through exit(), so a run leaves nothing in the temporary folder.
struct MadeFolders {
    std::vector<std::filesystem::path> dirs;
    ~MadeFolders() {
        for (const auto& d : dirs) {
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};

inline std::filesystem::path make_data_dir(const std::string& name,
                                           std::initializer_list<const char*> subfolders = {}) {
    static MadeFolders made;
    auto d = std::filesystem::temp_directory_path() /
             ("qeva-" + name + "-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    for (const char* sub : subfolders) std::filesystem::create_directories(d / sub);
    made.dirs.push_back(d);
    return d;
}

struct FuzzPlatform {
    std::filesystem::path dir;
    FakeMachine machine;
    VirtualClock& clock = machine.clock;
    Files& files = machine.files;
    Screen& screen = machine.screen;
    Keyboard& keyboard = machine.keyboard;
    Speaker& speaker = machine.speaker;
    FakeSerialPorts& serial = machine.serial;
    Platform& pf = machine.pf;
    int idles = 0;

    explicit FuzzPlatform(std::filesystem::path data_dir)
        : dir(std::move(data_dir)), machine(dir, DateTime{}, false) {
        // After a bound of idle polls the run is told to quit, so no prompt waits for long.
        clock.set_idle_hook([this](double s) {
            clock.advance(s);
            if (++idles > 200) pf.quit_requested = true;
        });
    }
    // Back to the start state between inputs.
    void reset() {
        clock.reset(DateTime{});
        pf.quit_requested = false;
        idles = 0;
        keyboard.clear();
    }
};

// Lines split at LF, a CR before it dropped, the last line kept without an end.
inline std::vector<std::string> split_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : bytes) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// For targets that run the station on every input. Loading and unpacking the console fonts
// costs more than a whole input, and a fresh 640x350 screen per input costs its page faults: one
// screen is kept and set back to a blank copy made once. The rest of the platform is built per
// input and gone after it, so that nothing an input allocates outlives it (the fuzzer takes any
// such run for a possible leak and scans the heap).
struct KeptScreen {
    const Screen blank;
    Screen screen{blank};
};

struct PerInputPlatform {
    PerInputPlatform(Screen& screen, const std::filesystem::path& dir)
        : files(dir), pf{clock, files, screen, keyboard, speaker, serial} {}
    VirtualClock clock;
    Files files;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }, false};
    FakeSerialPorts serial;
    Platform pf;
};

}  // namespace qeva::fuzz
