// Arbitrary bytes on the sensor port through the GPS poll (and the serial mouse), and as "$"
// packets and raw GPS lines through TNC receive: the NMEA decoder, the pending report and its
// stores must survive anything a receiver or the air can send.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>


#include "control/tnc_receive.h"
#include "fuzz_platform.h"
#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/gpsd_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "sensors/gps_input.h"
#include "sensors/serial_mouse.h"
#include "util/text.h"

namespace {

const std::filesystem::path& data_dir() {
    static const std::filesystem::path dir = qeva::fuzz::make_data_dir("gps", {"LOGS"});
    return dir;
}

// The first byte picks the settings the GPS code branches on.
void apply_settings(qeva::Station& st, uint8_t bits) {
    qeva::Settings& s = st.settings;
    s.gps_on_sensor = -1;
    s.sensor_port = "COM2:";
    st.ui.gga_only = bits & 1;
    st.ui.pdc_mode = bits & 2;
    if (bits & 2) s.ref_lat = 38.5f, s.ref_lon = 76.5f;
    s.gps_via_tnc = (bits & 4) ? -1 : 0;
    s.hsp = (bits & 8) ? -1 : 0;
    st.sensors.timesync = bits & 16;
    s.pc_zulu = (bits & 32) ? -1 : 0;
    s.dgps = (bits & 64) ? -1 : 0;
    st.screen_name = (bits & 128) ? "MAP" : "POSITS";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static qeva::fuzz::KeptScreen* screens = new qeva::fuzz::KeptScreen;
    screens->screen = screens->blank;
    auto fake = std::make_unique<qeva::fuzz::PerInputPlatform>(screens->screen, data_dir());
    auto st = std::make_unique<qeva::Station>();
    apply_settings(*st, data[0]);
    const bool mouse = data[1] & 1;
    st->tables.stations[0] = qeva::pad("QQ0OWN    211200 @211200/3859.12N/07643.21Wy", qeva::kStationRecord);
    st->tables.heard[0] = qeva::pad("QQ0OWN", qeva::kHeardRecord);
    st->tables.receipt_time = "211200 ";
    st->tables.own_stamp = "@211200/";

    // The bytes before the first 0xFF go to the sensor port, the rest to the TNC port, where
    // each line is sent both as heard over the air and as a raw line.
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const size_t cut = bytes.find('\xFF');
    const std::string sensor = bytes.substr(0, cut);
    std::string tnc = cut == std::string::npos ? "" : bytes.substr(cut + 1);
    // After a second 0xFF: what a gpsd (or a server that is not one) sends, read in pieces of
    // the sizes the bytes give, through the gpsd adapter to the sensor port.
    std::string gpsd;
    if (const size_t second = tnc.find('\xFF'); second != std::string::npos) {
        gpsd = tnc.substr(second + 1);
        tnc.resize(second);
    }

    auto sensor_port = std::make_shared<qeva::FakeSerialPort>(2);
    sensor_port->push(sensor);
    st->tnc.sensor_port = sensor_port;
    for (int pass = 0; pass < 32 && sensor_port->waiting() > 0; ++pass) {
        if (mouse) {
            st->settings.mouse = "-1";
            qeva::read_mouse(*st, fake->pf);
        } else {
            qeva::gps_poll(*st, fake->pf);
        }
        fake->clock.advance(1.5);
        qeva::flush_pending_report(*st, fake->pf);
        st->sensors.last_fix -= 40;
    }

    if (!gpsd.empty()) {
        qeva::GpsdStream stream;
        size_t at = 0;
        for (int piece = 0; at < gpsd.size(); ++piece) {
            const size_t n = 1 + static_cast<uint8_t>(gpsd[at]) % 97;
            stream.feed(std::string_view(gpsd).substr(at, n));
            at += n;
            if (piece % 7 == 3) stream.cut();
            sensor_port->push(stream.ready());
            stream.ready().clear();
            qeva::gps_poll(*st, fake->pf);
            fake->clock.advance(1.5);
            qeva::flush_pending_report(*st, fake->pf);
            st->sensors.last_fix -= 40;
        }
    }

    auto tnc_port = std::make_shared<qeva::FakeSerialPort>(1);
    st->tnc.tnc_port = tnc_port;
    std::string cur;
    for (char c : tnc) {
        if (c != '\n') {
            cur += c;
            continue;
        }
        tnc_port->push("QQ2BBB>QEVA,RELAY*:" + cur + "\r" + cur + "\r");
        cur.clear();
    }
    tnc_port->push("QQ2BBB>DGPS:" + cur + "\r" + cur + "\r");
    for (int pass = 0; pass < 64 && tnc_port->waiting() > 0; ++pass) {
        qeva::tnc_receive(*st, fake->pf);
        fake->clock.advance(1.2);
        qeva::flush_pending_report(*st, fake->pf);
    }
    return 0;
}
