// KISS frames decoded into monitored lines per second: the decoder and the AX.25 monitor alone,
// and the whole adapter as the station reads it from a modem port. A realistic mix of frames:
// 0 to 3 digipeaters, some repeated, SSIDs, position reports and messages of typical length.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "platform/fake_serial_port.h"
#include "tnc/kiss_frame.h"
#include "tnc/kiss_tnc.h"

namespace {

using namespace qeva;

std::string address(const std::string& call, int ssid, bool repeated, bool last) {
    std::string c = call;
    c.resize(6, ' ');
    std::string out;
    for (char ch : c) out += static_cast<char>(static_cast<unsigned char>(ch) << 1);
    out += static_cast<char>((repeated ? 0x80 : 0) | 0x60 | (ssid << 1) | (last ? 1 : 0));
    return out;
}

std::string make_stream(int frames) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> pick(0, 999), digis(0, 3), ssid(0, 15);
    static const char* kDigis[] = {"RELAY", "WIDE1", "WIDE2", "QQ4DDD"};
    std::string stream;
    for (int i = 0; i < frames; ++i) {
        const int n = digis(rng);
        std::string ax = address("QEVA", 0, true, false);
        ax += address("QQ" + std::to_string(pick(rng) % 10) + "AB" + std::string(1, 'A' + i % 26),
                      ssid(rng), false, n == 0);
        for (int d = 0; d < n; ++d) ax += address(kDigis[d], d, d == 0, d + 1 == n);
        ax += "\x03\xF0";
        if (i % 4 == 0) ax += ":QQ1AAA   :see you at the meeting tonight{" + std::to_string(i % 100);
        else ax += "!3855." + std::to_string(10 + i % 89) + "N/07700.00W>090/030 mobile unit";
        stream += kiss_wrap(KissCommand::Data, ax);
    }
    return stream;
}

void BM_KissDecodeToLines(benchmark::State& state) {
    const int frames = 1000;
    const std::string stream = make_stream(frames);
    KissDecoder decoder;
    KissCounts counts;
    size_t bytes = 0;
    for (auto _ : state) {
        decoder.feed(stream, counts, [&](std::string_view f) {
            MonitorResult r = monitor_line(f.substr(1));
            bytes += r.line.size();
            benchmark::DoNotOptimize(r.line.data());
        });
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_KissDecodeToLines);

// Through the adapter: bytes waiting on the modem port, read by the station as monitored text.
void BM_KissAdapterToStation(benchmark::State& state) {
    const int frames = 200;  // well under the adapter's output room
    const std::string stream = make_stream(frames);
    auto modem = std::make_shared<FakeSerialPort>();
    KissTnc tnc(modem);
    size_t bytes = 0;
    for (auto _ : state) {
        modem->push(stream);
        for (int n = tnc.waiting(); n > 0; n = tnc.waiting()) bytes += tnc.read(n).size();
    }
    if (tnc.counts().lines != static_cast<uint64_t>(state.iterations()) * frames)
        state.SkipWithError("frames lost");
    state.SetItemsProcessed(state.iterations() * frames);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_KissAdapterToStation);

}  // namespace
