// Arbitrary bytes arriving on the TNC port of a fresh station: every monitored line goes through
// the receive loop, the header parse, the decoders and the store. The same bytes then answer the
// unproto-path query, and one transmit cycle sends what the tables now hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>


#include "fuzz_platform.h"
#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "control/tnc_receive.h"
#include "tnc/digipeater_paths.h"
#include "transmit/transmit_cycle.h"
#include "util/text.h"

namespace {

// An empty data directory of this run, so that nothing the station writes lands elsewhere.
const std::filesystem::path& data_dir() {
    static const std::filesystem::path dir = qeva::fuzz::make_data_dir("receive");
    return dir;
}

// The first byte picks the modes and settings the decoders branch on.
void apply_settings(qeva::Station& st, uint8_t bits) {
    st.mode = (bits & 3) == 1 ? 1 : (bits & 3) == 2 ? -1 : 0;
    st.settings.dx_cluster = (bits & 4) ? -1 : 0;
    st.settings.grid_square = bits & 8;
    st.settings.morse_announce = bits & 16;
    st.settings.network_only = (bits & 32) ? 0 : -1;
    st.settings.fine_filter = bits & 64;
    st.settings.aea = (bits & 128) ? -1 : 0;
    st.screen_name = (bits & 2) ? "MAP" : "POSITS";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static qeva::fuzz::KeptScreen* screens = new qeva::fuzz::KeptScreen;
    screens->screen = screens->blank;
    auto fake = std::make_unique<qeva::fuzz::PerInputPlatform>(screens->screen, data_dir());
    auto st = std::make_unique<qeva::Station>();
    apply_settings(*st, data[0]);
    st->tables.stations[0] = qeva::pad("QQ0OWN", qeva::kStationRecord);
    st->tables.heard[0] = qeva::pad("QQ0OWN", qeva::kHeardRecord);
    st->tables.receipt_time = "211200 ";
    st->tables.own_stamp = "@211200/";

    auto port = std::make_shared<qeva::FakeSerialPort>(1);
    port->push(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    st->tnc.tnc_port = port;
    for (int pass = 0; pass < 64 && port->waiting() > 0; ++pass) qeva::tnc_receive(*st, fake->pf);

    // With the port marked not in use the query does not flush the answer waiting for it.
    port->push(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    st->settings.tnc_in_use = 0;
    qeva::read_path(*st, fake->pf);
    st->settings.tnc_in_use = -1;
    qeva::run_transmit_scheduler(*st, fake->pf);
    return 0;
}
