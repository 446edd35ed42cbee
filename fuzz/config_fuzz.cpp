// Arbitrary bytes as the configuration file: every line applied to the settings and tables of a
// fresh station, and the same bytes read from the data directory by the start-up loader.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/config_file.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"

namespace {

std::filesystem::path data_dir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("qeva-config-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

struct FuzzPlatform {
    qeva::VirtualClock clock;
    qeva::Files files{data_dir()};
    qeva::Screen screen;
    qeva::Keyboard keyboard;
    qeva::Speaker speaker{[this] { return clock.elapsed(); }, false};
    qeva::FakeSerialPorts serial;
    qeva::Platform pf{clock, files, screen, keyboard, speaker, serial};
};

std::vector<std::string> split_lines(const std::string& bytes) {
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static FuzzPlatform* fake = new FuzzPlatform;
    fake->clock.reset(qeva::DateTime{});
    fake->pf.quit_requested = false;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    auto st = std::make_unique<qeva::Station>();
    if (data[0] & 1) {
        // Through the file, as at start-up.
        fake->files.write_all(st->settings.config_name, bytes);
        qeva::guarded(*st, fake->pf, [&] { qeva::load_configuration(*st, fake->pf); });
    } else {
        qeva::apply_config_lines(*st, split_lines(bytes));
    }
    // What was taken in must also be written back out.
    (void)qeva::config_lines(*st);
    return 0;
}
