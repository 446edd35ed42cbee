// Arbitrary bytes as a text file the program reads: shown by the text viewer (keys waiting so
// that it ends at once), or sent as the TNC's initialisation command file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "tnc/tnc_control.h"
#include "util/text.h"
#include "util/text_viewer.h"

namespace {

std::filesystem::path data_dir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("qeva-textfile-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "SYSTEM");
        std::filesystem::create_directories(d / "README");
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
    int idles = 0;
    FuzzPlatform() {
        // Nothing may wait for long: after a bound of idle polls the run is told to quit.
        clock.set_idle_hook([this](double s) {
            clock.advance(s);
            if (++idles > 200) pf.quit_requested = true;
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static FuzzPlatform* fake = new FuzzPlatform;
    fake->clock.reset(qeva::DateTime{});
    fake->pf.quit_requested = false;
    fake->idles = 0;
    while (!fake->pf.keyboard.inkey().empty()) {
    }
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    auto st = std::make_unique<qeva::Station>();
    st->tables.stations[0] = qeva::pad("QQ0OWN", qeva::kStationRecord);
    st->tables.heard[0] = qeva::pad("QQ0OWN", qeva::kHeardRecord);
    if (data[0] & 1) {
        fake->files.write_all("SYSTEM\\initTAPR.tnc", bytes);
        st->settings.aea = 0;
        st->settings.hf = (data[0] & 2) ? 1 : 0;
        auto port = std::make_shared<qeva::FakeSerialPort>(1);
        st->tnc.tnc_port = port;
        qeva::guarded(*st, fake->pf, [&] { qeva::initialise_tnc(*st, fake->pf); });
    } else {
        fake->files.write_all("README\\FUZZ.TXT", bytes);
        // A page or two forward, then Q.
        if (data[0] & 2) fake->pf.keyboard.push(" ");
        if (data[0] & 4) fake->pf.keyboard.push(std::string("\0P", 2));
        fake->pf.keyboard.push("Q");
        qeva::guarded(*st, fake->pf, [&] { qeva::view_text_file(*st, fake->pf, "FUZZ", true); });
    }
    return 0;
}
