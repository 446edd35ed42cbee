// Monitored lines per second through the receive loop on the fake platform: header parse,
// decoding and the store, with a realistic mix of reports from a few hundred stations so that
// the station and heard tables keep turning over. The current screen is either a list or the map,
// where every stored report also erases and draws its station's symbol. Messages, bulletins and
// acknowledgements are part of the mix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/station.h"
#include "core/degrees.h"
#include "platform/fake_machine.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "control/tnc_receive.h"
#include "util/text.h"

namespace {

using namespace qeva;

struct BenchPlatform {
    FakeMachine machine{std::filesystem::temp_directory_path(), DateTime{}, false};
    VirtualClock& clock = machine.clock;
    Screen& screen = machine.screen;
    FakeSerialPorts& serial = machine.serial;
    Platform& pf = machine.pf;
};

std::string call(int n) { return "QB" + std::to_string(n % 10) + "X" + std::string(1, 'A' + n % 26) +
                                 std::string(1, 'A' + (n / 26) % 26); }

std::vector<std::string> make_lines(int count, int stations) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pick(0, stations - 1), kind(0, 99), jitter(0, 99);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        int s = pick(rng);
        std::string src = call(s);
        std::string head = src + ">QEVA,RELAY*,WIDE:";
        float lat = 38.0f + static_cast<float>(s % 50) * 0.02f + static_cast<float>(jitter(rng)) * 1e-4f;
        float lon = 76.0f + static_cast<float>(s % 40) * 0.03f + static_cast<float>(jitter(rng)) * 1e-4f;
        PositionText t = degrees_to_text(lat, lon);
        int k = kind(rng);
        std::string line;
        if (k < 30) {
            line = head + "@2112" + zero_pad(i % 60, 2) + "z" + t.lat + "/" + t.lon + ">" +
                   zero_pad(i % 360, 3) + "/" + zero_pad(i % 80, 3) + "/mobile unit " + std::to_string(s);
        } else if (k < 50) {
            line = head + "!" + t.lat + "/" + t.lon + "-home station of " + src;
        } else if (k < 62) {
            line = head + "OBJ" + zero_pad(s % 40, 3) + "   *2112" + zero_pad(i % 60, 2) + "/" + t.lat +
                   "/" + t.lon + ">object comment";
        } else if (k < 65) {
            line = head + "OBJ" + zero_pad(s % 40, 3) + "   _211200/" + t.lat + "/" + t.lon + ">gone";
        } else if (k < 75) {
            line = src + ">Q5PS6U,RELAY*:\x1c`KKDZm";
        } else if (k < 80) {
            line = src + ">QEVA:[FN" + std::to_string(20 + s % 20) + "pr] grid station";
        } else if (k < 84) {
            line = head + "=no position in this beacon text " + std::to_string(i % 7);
        } else if (k < 88) {
            // Traffic between other stations, their acknowledgements, and repeats.
            const std::string to = pad(call(pick(rng)), 9);
            line = k == 84 ? head + to + ":ack" + std::to_string(i % 10)
                           : head + to + ":see you at " + std::to_string(i % 40) + "{" +
                                 std::to_string(i % 10);
        } else if (k < 91) {
            line = head + "BLN" + std::to_string(s % 10) + "     :bulletin number " +
                   std::to_string(i % 30) + "{" + std::to_string(i % 10);
        } else if (k < 93) {
            // Lines to this station: stored and acknowledged until the store is full, then
            // rejected; their duplicates are acknowledged again.
            line = head + (k == 91 ? "QQ0OWN   :hello " + std::to_string(i % 30) + "{" +
                                         std::to_string(i % 10)
                                   : "QQ0OWN   :ack" + std::to_string(i % 10));
        } else if (k < 94) {
            line = src + ">XYZ,RELAY:not for this network";
        } else if (k < 96) {
            line = "garbage line without header " + std::to_string(i);
        } else {
            line = head + std::string(120, 'x');  // too long
        }
        lines.push_back(line);
    }
    return lines;
}

void BM_ReceiveLines(benchmark::State& state) {
    auto fake = std::make_unique<BenchPlatform>();
    auto st = std::make_unique<Station>();
    st->tables.stations[0] = pad("QQ0OWN", kStationRecord);
    st->tables.heard[0] = pad("QQ0OWN", kHeardRecord);
    st->tables.receipt_time = "211200 ";
    st->tables.own_stamp = "@211200/";
    st->settings.logging = false;  // a full track buffer restarts without writing a file
    st->screen_name = "OTHR";
    if (state.range(2) != 0) {
        // The map screen, with the view over the area the reports come from (312 pixels a
        // degree, centred on 38.5N 76.6W), so nearly every station lands on the map page.
        st->screen_name = "MAP";
        st->maps.centre_lat = 38.5f;
        st->maps.centre_lon = 76.6f;
        st->maps.range = 32;
    }
    auto port = std::make_shared<FakeSerialPort>(1);
    st->tnc.tnc_port = port;
    // With DTR up the line handler also prints every line on the bottom row.
    if (state.range(1) == 0) port->set_modem_control(0);

    const int stations = static_cast<int>(state.range(0));
    const std::vector<std::string> lines = make_lines(8192, stations);
    constexpr int kBurst = 16;  // lines waiting when the main loop calls the receive loop
    std::vector<std::string> bursts;
    for (size_t i = 0; i + kBurst <= lines.size(); i += kBurst) {
        std::string b;
        for (int j = 0; j < kBurst; ++j) b += lines[i + j] + "\r";
        bursts.push_back(b);
    }
    size_t next = 0;
    const std::string screen = st->screen_name;
    for (auto _ : state) {
        // A new message to this station brings up the messages screen; the operator goes back.
        st->screen_name = screen;
        port->push(bursts[next]);
        next = (next + 1) % bursts.size();
        tnc_receive(*st, fake->pf);
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
    // Shows that the map variants really draw: the lit pixels of both pages at the end (the
    // stations go to the map page, the traffic line to the page drawn on).
    double lit = 0;
    for (int page = 0; page < Screen::kPages; ++page) {
        const uint8_t* px = fake->screen.page_pixels(page);
        lit += static_cast<double>(std::count_if(px, px + fake->screen.width() * fake->screen.height(),
                                                 [](uint8_t c) { return c != 0; }));
    }
    state.counters["lit_pixels"] = lit;
}
// Arguments: distinct stations, DTR (traffic lines printed) or not, map screen or a list. The
// station counts go from a few regulars to far more than the tables hold (3,000 stations: nearly
// every line adds a station and a heard entry and pushes out the oldest), so the cost of the
// table turnover shows beside the cost of the decoding and the drawing.
BENCHMARK(BM_ReceiveLines)
    ->ArgNames({"stations", "dtr", "map"})
    ->ArgsProduct({{10, 80, 300, 3000}, {1}, {0, 1}})
    ->Args({300, 0, 0})
    ->Args({60, 0, 0})
    ->Args({300, 0, 1});

}  // namespace
