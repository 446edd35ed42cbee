// Arbitrary bytes as what the sensor-port readers and the weather-service files take in: a
// weather station's lines, a VANEX or Doppler DF unit's output, a raw weather record heard on
// the air, the site file and an observation file. The first byte picks the reader and its
// settings. Every record must keep its width whatever the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/error_handler.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "control/receive_pipeline.h"
#include "fuzz_platform.h"
#include "screens/nws_files.h"
#include "sensors/df_reader.h"
#include "sensors/weather_station_reader.h"
#include "tnc/packet.h"
#include "util/text.h"

namespace {

using qeva::pad;

void check_widths(const qeva::Station& st) {
    for (const std::string& r : st.tables.stations)
        if (r.size() != static_cast<size_t>(qeva::kStationRecord)) std::abort();
    for (const std::string& r : st.tables.heard)
        if (r.size() != static_cast<size_t>(qeva::kHeardRecord)) std::abort();
    if (!st.tables.pending.record.empty() &&
        st.tables.pending.record.size() != static_cast<size_t>(qeva::kStationRecord))
        std::abort();
}

// The bytes arrive in pieces: each zero byte ends one read of the device.
template <typename Read>
void feed(qeva::Station& st, qeva::fuzz::FuzzPlatform& fake, const std::string& bytes, Read read) {
    auto port = std::make_shared<qeva::FakeSerialPort>(2);
    st.tnc.sensor_port = port;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        port->push(std::string_view(bytes).substr(start, end - start));
        qeva::guarded(st, fake.pf, [&] { read(); });
        check_widths(st);
        fake.clock.advance(60);
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto* fake =
        new qeva::fuzz::FuzzPlatform(qeva::fuzz::make_data_dir("sensor", {"SYSTEM"}));
    fake->reset();
    const int mode = data[0] % 6;
    const int flags = data[0] / 6;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    auto st = std::make_unique<qeva::Station>();
    for (std::string& r : st->tables.stations) r = pad("", qeva::kStationRecord);
    for (std::string& r : st->tables.heard) r = pad("", qeva::kHeardRecord);
    st->tables.stations[0] = pad("QQ0OWN    211200 @211200/3900.00N/07630.00W>090/010/Car", 80);
    st->tables.heard[0] = pad("QQ0OWN", qeva::kHeardRecord);
    st->tables.stations[1] = pad("QQ2BBB    211200 @211200/3900.00N/07630.00W_090/005/T072", 80);
    st->tables.heard[1] = pad("QQ2BBB    211200 NEW", qeva::kHeardRecord);
    st->tables.count = 1;
    st->tables.heard_count = 1;
    st->maps.centre_lat = st->maps.cursor_lat = 39;
    st->maps.centre_lon = st->maps.cursor_lon = 76.5;
    st->maps.range = static_cast<float>(1 << (flags % 12));
    qeva::Settings& s = st->settings;
    s.refresh_period = static_cast<float>(flags % 7);
    s.gps_via_tnc = (flags & 8) ? -1 : 0;
    s.wx_wind = static_cast<float>(flags % 3 * 20);

    switch (mode) {
        case 0:
            s.weather_station = -1;
            s.rain_gauge = flags % 3 == 0 ? 100 : flags % 3 == 1 ? 10 : 0;
            s.grid_square = (flags & 16) != 0;
            feed(*st, *fake, bytes, [&] { qeva::read_weather_station(*st, fake->pf); });
            break;
        case 1:
        case 2:
            s.df_unit = mode == 2 ? 99 : -1;
            feed(*st, *fake, bytes, [&] { qeva::read_df_bearing(*st, fake->pf, flags * 37.0); });
            break;
        case 3: {
            // The heard-on-the-air raw record: ":" and the information field.
            qeva::PacketLine p;
            p.line = "QQ2BBB>QEVA,RELAY*:" + bytes.substr(0, 110);
            p.colon = 19;
            p.call_key = pad("QQ2BBB", 10);
            p.src_end = 6;
            p.dest2 = "QE";
            p.accept = 1;
            qeva::find_station(*st, p.call_key);
            qeva::guarded(*st, fake->pf, [&] {
                qeva::decode_information_field(*st, fake->pf, p);
                if (st->tables.pending.store && st->tables.current > -1)
                    qeva::store(*st, fake->pf, st->tables.pending.record);
            });
            check_widths(*st);
            break;
        }
        default: {
            // Sites, then observations: the part before the first zero byte is the site file
            // (the fixed sites when there is none), the rest the observation file.
            const size_t cut = bytes.find('\0');
            std::string sites = cut == std::string::npos ? bytes : bytes.substr(0, cut);
            const std::string observations = cut == std::string::npos ? bytes : bytes.substr(cut + 1);
            if (mode == 5) sites = "BWI    3911 07640  BALTIMORE MD\r\nIAD    3857 07727  DULLES VA\r\n";
            if (flags & 1) {
                for (int i = 2; i <= 77; ++i)
                    st->tables.stations[i] = pad("QQ" + std::to_string(i), qeva::kStationRecord);
                st->tables.count = 77;
            }
            fake->files.write_all("SYSTEM\\NWSposns.dat", sites);
            fake->files.write_all("NWSDATA.TXT", observations);
            qeva::guarded(*st, fake->pf, [&] { qeva::load_nws_sites(*st, fake->pf); });
            check_widths(*st);
            fake->pf.keyboard.push("\r");
            qeva::guarded(*st, fake->pf, [&] { qeva::load_weather_file(*st, fake->pf); });
            check_widths(*st);
            break;
        }
    }
    return 0;
}
