// Monitored lines per second through the receive loop on the fake platform: header parse,
// decoding and the store, with a realistic mix of reports from a few hundred stations so that
// the station and heard tables keep turning over. The current screen is either a list or the map,
// where every stored report also erases and draws its station's symbol. Messages, bulletins and
// acknowledgements are part of the mix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// Runs the receive loop on the lines, 16 at a time as the main loop finds them waiting, and
// counts the lines. Every burst starts on the screen the benchmark set: a new message to this
// station brings up the messages screen, and the operator goes back.
void receive_in_bursts(benchmark::State& state, Station& st, FakeSerialPort& port, Platform& pf,
                       const std::vector<std::string>& lines) {
    constexpr int kBurst = 16;
    std::vector<std::string> bursts;
    for (size_t i = 0; i + kBurst <= lines.size(); i += kBurst) {
        std::string b;
        for (int j = 0; j < kBurst; ++j) b += lines[i + j] + "\r";
        bursts.push_back(b);
    }
    size_t next = 0;
    const std::string screen = st.screen_name;
    for (auto _ : state) {
        st.screen_name = screen;
        port.push(bursts[next]);
        next = (next + 1) % bursts.size();
        tnc_receive(st, pf);
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}

std::string base91(long v, int digits) {
    std::string s(static_cast<size_t>(digits), '!');
    for (int i = digits - 1; i >= 0; --i, v /= 91) s[static_cast<size_t>(i)] = static_cast<char>(33 + v % 91);
    return s;
}

// A report in one of today's forms, in turn: "=", an overlay table, a time of day stamp,
// compressed positions, destination-encoded reports, ";" objects, ")" items, a status locator.
std::string later_form_line(int i, int s, const std::string& src, float lat, float lon, const PositionText& t) {
    const std::string head = src + ">QEVA,RELAY*,WIDE:";
    const std::string packed = base91(std::lround(380926.0 * (90 - lat)), 4) + base91(std::lround(190463.0 * (180 - lon)), 4);
    switch (i / 3 % 8) {
        case 0: return head + "=" + t.lat + "/" + t.lon + "-home, messages welcome";
        case 1: return head + "!" + t.lat + std::string(1, static_cast<char>('A' + s % 26)) + t.lon + "#digi";
        case 2:
            return head + "/12" + zero_pad(i % 60, 2) + "56h" + t.lat + "/" + t.lon + ">" + zero_pad(i % 360, 3) +
                   "/" + zero_pad(i % 80, 3) + "moving";
        case 3: return head + "@092345z/" + packed + ">" + std::string(1, static_cast<char>(33 + i % 90)) + "P;compressed";
        case 4: {
            // 38.5x N 76.x W: latitude digits in the destination, longitude in the field.
            const std::string dest = "SX" + std::string(1, static_cast<char>('P' + s % 6)) + "Y1Q";
            return src + ">" + dest + ",RELAY*:`h" + std::string(1, static_cast<char>(28 + s % 60)) + "'\x1e\x1cv>/mobile";
        }
        case 5:
            return head + ";OBJ" + zero_pad(s % 40, 3) + "   *092345z" + t.lat + "/" + t.lon + ">object comment";
        case 6: return head + ")AID#" + std::to_string(s % 40) + "!" + t.lat + "/" + t.lon + "+first aid";
        default: return head + ">FM18" + std::string(1, static_cast<char>('a' + s % 24)) + "v/-status text";
    }
}

// With later set, every third line is one of today's forms instead.
std::vector<std::string> make_lines(int count, int stations, bool later = false) {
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
        if (later && i % 3 == 0) line = later_form_line(i, s, src, lat, lon, t);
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
    const std::vector<std::string> lines = make_lines(8192, stations, state.range(3) != 0);
    receive_in_bursts(state, *st, *port, fake->pf, lines);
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
// Arguments: distinct stations, DTR (traffic lines printed) or not, map screen or a list, and a
// third of the lines in today's report forms or none. The
// station counts go from a few regulars to far more than the tables hold (3,000 stations: nearly
// every line adds a station and a heard entry and pushes out the oldest), so the cost of the
// table turnover shows beside the cost of the decoding and the drawing.
BENCHMARK(BM_ReceiveLines)
    ->ArgNames({"stations", "dtr", "map", "later"})
    ->ArgsProduct({{10, 80, 300, 3000}, {1}, {0, 1}, {0, 1}})
    ->Args({300, 0, 0, 0})
    ->Args({60, 0, 0, 0})
    ->Args({300, 0, 1, 0})
    ->Args({300, 0, 0, 1})
    ->Args({300, 0, 1, 1});

// The same receive loop in the DX-cluster mode: a third of the lines are cluster spots (placed by
// locator or by prefix), talk lines and mail-list lines, among the usual reports. The world view
// of the mode is on the map. Spots repeat after a while, as a cluster's do.
void BM_ReceiveDxCluster(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "qeva-dx-bench";
    std::filesystem::create_directories(dir / "SYSTEM");
    {
        std::vector<std::string> recs = {"#1,44,71", "#2,43,76", "#6,37,120", "*3,50,86",
                                         "DL,51,-10", "EA,40,3", "G,53,2", "JA,36,-138",
                                         "VK,-24,-132", "ZS,-29,-25", "END,0,0"};
        std::string text;
        for (const auto& r : recs) text += r + "\r\n";
        FILE* f = std::fopen((dir / "SYSTEM" / "dxcalls.dat").c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    FakeMachine machine{dir, DateTime{}, false};
    auto st = std::make_unique<Station>();
    st->tables.stations[0] = pad("QQ0OWN", kStationRecord);
    st->tables.heard[0] = pad("QQ0OWN", kHeardRecord);
    st->tables.receipt_time = "211200 ";
    st->tables.own_stamp = "@211200/";
    st->settings.logging = false;
    st->settings.dx_cluster = -1;
    st->settings.network_only = 0;
    st->screen_name = state.range(0) != 0 ? "MAP" : "OTHR";
    st->maps.centre_lat = 15;
    st->maps.centre_lon = 0;
    st->maps.range = 8192;
    auto port = std::make_shared<FakeSerialPort>(1);
    st->tnc.tnc_port = port;
    port->set_modem_control(0);

    const std::vector<std::string> reports = make_lines(4096, 300);
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> kind(0, 99), n(0, 599);
    const char* prefixes[] = {"DL", "EA", "G", "JA", "VK", "ZS", "K", "W", "VE", "QQ"};
    const char* grids[] = {"FN31", "JO62", "IO91", "    ", "PM95", "    "};
    std::vector<std::string> lines;
    for (size_t i = 0; i < reports.size(); ++i) {
        const int k = kind(rng);
        if (k >= 33) {
            lines.push_back(reports[i]);
            continue;
        }
        const int c = n(rng);
        const std::string node = "QQ1AB>QQ2USR:";
        if (k < 27) {
            const std::string dx = std::string(prefixes[c % 10]) + std::to_string(c % 10) +
                                   std::string(1, static_cast<char>('A' + c % 26)) + "X";
            const std::string freq = zero_pad(1800 + (c * 37) % 27000, 5) + "." + std::to_string(c % 10);
            lines.push_back(node + "DX de QQ" + std::to_string(c % 10) + "AB:" + space(12 - length(freq)) +
                            freq + "  " + pad(dx, 13) + pad(std::string(grids[c % 6]) + " cq", 31) + "1234Z");
        } else if (k < 30) {
            lines.push_back(node + "QQ2USR de QQ" + std::to_string(c % 10) + "CD:  talk " + std::to_string(c));
        } else {
            lines.push_back(node + pad("  " + zero_pad(c, 3) + "  1.2K ALL", 22) + "  " +
                            pad("QQ" + std::to_string(c % 10) + "AB", 10) + "21-Dec 1234Z subject");
        }
    }
    receive_in_bursts(state, *st, *port, machine.pf, lines);
    // Shows that the spots really decode: the log holds them, the mail list its lines.
    state.counters["log_lines"] = st->tables.beacon_log_count;
    state.counters["mail_lines"] = st->dx.mail_count;
}
BENCHMARK(BM_ReceiveDxCluster)->ArgNames({"map"})->Arg(0)->Arg(1);

}  // namespace
