#include "core/slot_ring.h"

#include <gtest/gtest.h>

#include <random>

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

}  // namespace
}  // namespace qeva::test
