#include "core/slot_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>

namespace qeva::test {
namespace {

// find_first reads the slots in index order however far the ring has turned: it must give the
// same index as asking every slot in turn, for every end index and with repeated values.
TEST(SlotRing, FindFirstMatchesAnIndexOrderSearchAfterEveryTurn) {
    SlotRing<int, 12, 1, 9> ring;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> value(0, 5), slot(0, 11);
    for (int step = 0; step < 400; ++step) {
        if (step % 3 == 0)
            ring.rotate_down();
        else
            ring[slot(rng)] = value(rng);
        for (int last = -1; last < 14; ++last) {
            for (int v = 0; v <= 5; ++v) {
                int expected = -1;
                for (int i = 0; i <= last && i < 12; ++i)
                    if (ring[i] == v) {
                        expected = i;
                        break;
                    }
                EXPECT_EQ(ring.find_first(last, [v](int x) { return x == v; }), expected)
                    << "step " << step << " last " << last << " value " << v;
            }
        }
    }
}

// Codes that collide on purpose, so the match still decides.
struct ThreeCodes {
    static uint64_t code(int v) { return static_cast<uint64_t>(v % 3); }
};

// The coded search must find what asking every slot finds after any mix of writes through [],
// swaps, writes through iteration, fills and turns of the ring, with searches in between.
TEST(SlotRing, CodedSearchFollowsEveryWayASlotCanChange) {
    SlotRing<int, 12, 1, 9, ThreeCodes> ring;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> value(0, 7), slot(0, 11), op(0, 9);
    for (int step = 0; step < 3000; ++step) {
        switch (op(rng)) {
            case 0: ring.rotate_down(); break;
            case 1: std::swap(ring[slot(rng)], ring[slot(rng)]); break;
            case 2:
                for (int& v : ring)
                    if (v == 3) v = value(rng);
                break;
            case 3:
                if (step % 50 == 0) ring.fill(value(rng));
                break;
            default: ring[slot(rng)] = value(rng); break;
        }
        const int last = slot(rng) + 1;
        for (int v = 0; v <= 7; ++v) {
            const auto is_v = [v](int x) { return x == v; };
            ASSERT_EQ(ring.find_first_coded(last, ThreeCodes::code(v), is_v), ring.find_first(last, is_v))
                << "step " << step << " value " << v;
        }
    }
}

}  // namespace
}  // namespace qeva::test
