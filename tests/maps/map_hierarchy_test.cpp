/*
 * Fills a MapState's list by hand and runs hierarchy_pass to see which entry it selects for a view
 * and which it keeps as the alternate. Entries count from 1, and last_entry must be set along with
 * them, before the view is applied.
 */
#include <gtest/gtest.h>

#include "maps/map_select.h"
#include "core/map_state.h"
#include "util/text.h"

namespace qeva {
namespace {

MapListEntry entry(const char* name, float lat, float lon, float range) {
    return {pad(name, 12), lat, lon, range};
}

struct HierarchyTest : testing::Test {
    MapState m;
    void view(float lat, float lon, float range) {
        m.centre_lat = lat, m.centre_lon = lon, m.range = range;
        hierarchy_pass(m);
    }
};

// Entry 1 does not cover the view, yet it still ends up as the alternate when no other entry
// before the selected one covers it.
TEST_F(HierarchyTest, OnlyEntryFiveCoversTheView) {
    m.list.entries[1] = entry("A", 0, 0, 10);
    m.list.entries[2] = entry("B", 50, 50, 10);
    m.list.entries[3] = entry("C", 60, 50, 10);
    m.list.entries[4] = entry("D", 70, 50, 10);
    m.list.entries[5] = entry("E", 39, 76, 100);
    m.list.last_entry = 5;
    view(39, 76, 16);
    EXPECT_EQ(m.selected, 5);
    EXPECT_EQ(m.alternate, 1);
}

// WORLD, USA and EAST cover the view. EUROPE comes later but lies too far away, so it must not
// displace EAST; list order decides, not the smallest range.
TEST_F(HierarchyTest, LastCoveringEntryWinsAndTheOneBeforeIsTheAlternate) {
    m.list.entries[1] = entry("WORLD", 0, 0, 16384);
    m.list.entries[2] = entry("USA", 39, 95, 2048);
    m.list.entries[3] = entry("EAST", 39, 77, 512);
    m.list.entries[4] = entry("EUROPE", 50, -10, 1024);
    m.list.last_entry = 4;
    view(39, 77, 64);
    EXPECT_EQ(m.selected, 3);
    EXPECT_EQ(m.alternate, 2);
}

// The comparison is strict: 30 + 1.99 = 31.99 is below 32 and counts as covered. The last check
// repeats the boundary along longitude.
TEST_F(HierarchyTest, TheExactBoundaryIsNotCovered) {
    // 0.5 degree = 30 miles north of the entry, R = 2: 30 + 2 equals the entry's range 32.
    EXPECT_FALSE(entry_covers(entry("E", 39, 76, 32), 39.5, 76, 2, 1));
    EXPECT_TRUE(entry_covers(entry("E", 39, 76, 32), 39.5, 76, 1.99f, 1));
    EXPECT_FALSE(entry_covers(entry("E", 39, 76, 32), 39, 76.5, 2, 1));
}

// The alternate is set to 2 beforehand so that a pass which overwrote it would show.
TEST_F(HierarchyTest, NoCoveringEntryChoosesEntryOneAndKeepsTheAlternate) {
    m.list.entries[1] = entry("A", 0, 0, 10);
    m.list.entries[2] = entry("B", 50, 50, 10);
    m.list.last_entry = 2;
    m.alternate = 2;
    view(39, 76, 16);
    EXPECT_EQ(m.selected, 1);
    EXPECT_EQ(m.alternate, 2);
}

}  // namespace
}  // namespace qeva
