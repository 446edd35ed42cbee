// Redraw of a full map slot (3000 records, 199 labels) with the borders display on, on the
// 350-line and the 200-line screen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/station.h"
#include "maps/map_draw.h"
#include "platform/fake_machine.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "util/text.h"

namespace qeva {
namespace {

void fill_map(Station& st) {
    MapState& m = st.maps;
    MapSlot& s = m.slots[0];
    s.file_name = pad("BENCH", 12);
    s.top_lat = 40;
    s.west_lon = 78;
    s.ppd = 600;
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same map on every run.
    // The shift drops the low bits, which repeat quickly in such a generator; n must be above
    // zero.
    auto rnd = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    // n is the index last written, so records start at 1 and index 0 stays untouched.
    int n = 0, x = 600, y = 600;
    static const int codes[] = {3, 6, 8, 11, 12, 13};
    while (n < kMapPoints - 1) {
        // A record with x = 0 carries a code instead of a point. One comes at 1, 51, 101 and so
        // on, each followed by up to 49 points.
        if (n % 50 == 0) s.points[++n] = {0, static_cast<int16_t>(codes[rnd(6)])};
        // Steps run from -20 to 20. The lower bound is 1 for x but 0 for y, because x = 0 would
        // turn a point into a code record.
        x = std::clamp(x + rnd(41) - 20, 1, 1199);
        y = std::clamp(y + rnd(41) - 20, 0, 1199);
        s.points[++n] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
    // The closing record takes the index the loop left free, and point_count includes it.
    s.points[++n] = {0, -1};
    s.point_count = n;
    for (int j = 1; j <= kMapLabels; ++j)
        s.labels[j] = {pad("PLACE" + std::to_string(j), 12), 40 - rnd(200) / 100.0f,
                       78 - rnd(200) / 100.0f, 64};
    s.label_count = kMapLabels;
    m.list.entries[1] = {pad("BENCH", 12), 39, 77, 16384};
    // The ranges are powers of two from 8 to 256, since the shift is 0 to 5.
    for (int i = 2; i <= 30; ++i)
        m.list.entries[i] = {pad("M" + std::to_string(i), 12), 39 + rnd(100) / 100.0f,
                             77 + rnd(100) / 100.0f, static_cast<float>(8 << rnd(6))};
    m.list.last_entry = 30;
    m.current_slot = 0;
    m.maps_available = true;
    m.centre_lat = 39;
    m.centre_lon = 77;
    m.range = 64;
    m.borders_display = BordersDisplay::Borders;
}

void redraw(benchmark::State& state, ScreenMode mode) {
    FakeMachine machine(std::filesystem::temp_directory_path(), DateTime{}, true, mode);
    Platform& pf = machine.pf;
    auto st = std::make_unique<Station>();
    // Must be set before the first draw; only the 350-line mode keeps the station's default second
    // page.
    if (mode != ScreenMode::Ega350x16) st->loop.second_page = 0;
    fill_map(*st);
    for (auto _ : state) {
        draw_map(*st, pf);
        benchmark::DoNotOptimize(machine.screen.page_pixels(machine.screen.draw_page()));
    }
}

void BM_Redraw350(benchmark::State& state) { redraw(state, ScreenMode::Ega350x16); }
void BM_Redraw200(benchmark::State& state) { redraw(state, ScreenMode::Cga200x16); }
BENCHMARK(BM_Redraw350)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qeva
