// Speed of the screen primitives that a map redraw leans on.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/screen.h"

namespace {

// A map redraw: 3000 short polyline segments, some reaching far off the screen.
void BM_MapRedraw3000Segments(benchmark::State& state) {
    qeva::Screen screen;
    std::mt19937 rng(1);
    std::vector<int> xy;
    int x = 320, y = 175;
    // The segments are worked out before the timed loop, and the fixed seed makes them the same on
    // every run.
    for (int k = 0; k < 3000; ++k) {
        int nx = x + static_cast<int>(rng() % 41) - 20, ny = y + static_cast<int>(rng() % 41) - 20;
        // Thirty of the 3000 segments end at an x between -100000 and 99999, which exercises
        // clipping.
        if (k % 100 == 0) nx = -100000 + static_cast<int>(rng() % 200000);
        xy.insert(xy.end(), {x, y, nx, ny});
        // An end off the screen sends the next segment back to the middle, so one far jump does
        // not drag the rest along.
        x = (nx < 0 || nx > 639) ? 320 : nx;
        y = (ny < 0 || ny > 349) ? 175 : ny;
    }
    for (auto _ : state) {
        screen.clear();
        // k moves in steps of four, so k % 5 runs 0, 4, 3, 2, 1 and the colours cycle through 10
        // to 14.
        for (size_t k = 0; k < xy.size(); k += 4)
            screen.line(xy[k], xy[k + 1], xy[k + 2], xy[k + 3], 10 + static_cast<int>(k % 5));
        benchmark::DoNotOptimize(screen.page_pixels(0));
    }
}
BENCHMARK(BM_MapRedraw3000Segments);

void BM_SymbolsAndText(benchmark::State& state) {
    qeva::Screen screen;
    for (auto _ : state) {
        for (int k = 0; k < 80; ++k) {
            int x = 20 + (k % 20) * 30, y = 30 + (k / 20) * 60;
            screen.pset(x, y, 14);
            screen.draw("bg2d5g2m+4,-2m+4,2h2u5f4u3h5u2h1g1d2g5d3e4");
            screen.paint(x, y - 1, 14, 14);
            screen.circle(x, y + 20, 6, 12);
            screen.print_at(y / 14 + 3, x / 8 + 3, "QQ2BBB-9", 15);
        }
    }
}
BENCHMARK(BM_SymbolsAndText);

}  // namespace
