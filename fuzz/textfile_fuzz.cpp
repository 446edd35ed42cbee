// Arbitrary bytes as a text file the program reads: shown by the text viewer (keys waiting so
// that it ends at once), or sent as the TNC's initialisation command file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/error_handler.h"
#include "core/station.h"
#include "fuzz_platform.h"
#include "tnc/tnc_control.h"
#include "util/text.h"
#include "screens/text_viewer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto* fake =
        new qeva::fuzz::FuzzPlatform(qeva::fuzz::make_data_dir("textfile", {"SYSTEM", "README"}));
    fake->reset();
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
