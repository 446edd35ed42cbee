// NMEA sentences decoded per second: 10,000 realistic sentences from the own GPS (GGA, RMC, VTG,
// GSA, GSV; GP, GN and GL talkers; all hemispheres) through the decoder, one fix cycle per
// second of receiver output; and the same bursts through the GPS poll on the sensor port, with
// the stores of the own station.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "../tests/support/nmea_sample.h"
#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "screens/store_report.h"
#include "sensors/gps_input.h"
#include "sensors/nmea_input.h"
#include "util/text.h"

namespace {

using namespace qeva;

// A data folder of its own with HSTS and LOGS: the stores write track history there, and a
// crowded folder such as /tmp would make every file lookup the measurement.
std::filesystem::path bench_dir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("qeva-gps-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "HSTS");
        std::filesystem::create_directories(d / "LOGS");
        return d;
    }();
    return dir;
}

struct BenchPlatform {
    VirtualClock clock;
    Files files{bench_dir()};
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }, false};
    FakeSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};
};

const std::vector<std::vector<std::string>>& bursts() {
    static const auto b = test::sample_bursts(10000);
    return b;
}

void own_station(Station& st) {
    st.tables.stations[0] = pad("QQ0OWN    221200 @221200z3859.12N/07643.21Wy", 80);
    st.tables.receipt_time = "221200 ";
    st.settings.gps_on_sensor = -1;
    st.settings.pc_zulu = -1;
}

void BM_DecodeSentences(benchmark::State& state) {
    BenchPlatform bp;
    Station st;
    own_station(st);
    const std::string key = left(st.tables.stations[0], 10);
    int64_t n = 0;
    for (auto _ : state) {
        for (const auto& burst : bursts()) {
            st.sensors.position_taken = false;
            st.sensors.complete_fix = false;
            for (const std::string& s : burst) {
                st.tables.current = 0;
                decode_nmea_sentence(st, bp.pf, s, 0, key, st.tables.pending.record);
                ++n;
            }
            // The decoder alone: its reports are left unstored (the store and the track
            // history are measured by the receive benchmark).
            bp.clock.advance(3);
            st.sensors.pending_time = 0;
            st.tables.pending_own = -1;
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_DecodeSentences)->Unit(benchmark::kMillisecond);

// The whole sensor-port path: every burst pushed as the receiver sends it and read by the poll.
void BM_GpsPollBursts(benchmark::State& state) {
    BenchPlatform bp;
    Station st;
    own_station(st);
    st.settings.refresh_period = 0;
    auto port = std::make_shared<FakeSerialPort>(2);
    st.tnc.sensor_port = port;
    int64_t n = 0;
    for (auto _ : state) {
        for (const auto& burst : bursts()) {
            std::string bytes;
            for (const std::string& s : burst) bytes += s + "\r\n";
            port->push(bytes);
            n += static_cast<int64_t>(burst.size());
            bp.clock.advance(1);
            gps_poll(st, bp.pf, qeva::store);
            flush_pending_report(st, bp.pf, qeva::store);
            st.sensors.line_buffer.clear();
            port->read(port->waiting());
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_GpsPollBursts)->Unit(benchmark::kMillisecond);

}  // namespace
