#include <gtest/gtest.h>

#include <filesystem>

#include "core/error_handler.h"
#include "maps/map_files.h"
#include "maps/map_fixture.h"
#include "maps/map_slots.h"

namespace qeva::test {
namespace {

class MapSlotsTest : public MapTest {
protected:
    // Six maps are more than the four slots can hold, so eviction can be reached. Every file gives
    // 4 points: feature start, two points and the closing record.
    void SetUp() override {
        for (int i = 1; i <= 6; ++i) {
            std::string name = "M" + std::to_string(i);
            st.maps.list.entries[i] = {pad(name, 12), 39, 76, 100};
            write("MAPS\\" + name, plain_map(40, 78, 600, {"0,0", "3, x", "10,10", "20,20"}));
        }
        st.maps.list.last_entry = 6;
    }
    int load(int entry) {
        st.maps.selected = entry;
        find_or_load_map(st, pf);
        return st.maps.current_slot;
    }
};

// The second load of entry 1 must not use up a slot, or entry 3 would land in slot 3 instead of 2.
TEST_F(MapSlotsTest, FillsSlotsInTurnAndFindsLoadedMaps) {
    EXPECT_EQ(load(1), 0);
    EXPECT_EQ(load(2), 1);
    EXPECT_EQ(load(1), 0);
    EXPECT_EQ(load(3), 2);
    EXPECT_EQ(st.maps.slots[2].file_name, "M3          ");
    EXPECT_EQ(st.maps.slots[2].point_count, 4);
    EXPECT_TRUE(st.maps.maps_available);
}

// Counts return to 1 after the eviction, so old totals do not count against the new map. With
// equal counts the least-drawn rule alone would give slot 0 for entry 6; slot 2 shows that filling
// in turn has resumed.
TEST_F(MapSlotsTest, FifthMapEvictsTheLeastDrawnSlot) {
    for (int e = 1; e <= 4; ++e) load(e);
    st.maps.slots[0].use_count = 5;
    st.maps.slots[1].use_count = 2;
    st.maps.slots[2].use_count = 2;  // equal to slot 1: the first of equals goes
    st.maps.slots[3].use_count = 3;
    EXPECT_EQ(load(5), 1);
    for (const MapSlot& s : st.maps.slots) EXPECT_FLOAT_EQ(s.use_count, 1);
    EXPECT_EQ(rtrim(st.maps.slots[1].file_name), "M5");
    EXPECT_EQ(load(6), 2);  // the slots after the evicted one follow in turn
}

// The stored name is shortened by hand so that both sides of the comparison are tried without
// their padding.
TEST_F(MapSlotsTest, NamesWithTrailingBlanksCompareEqual) {
    load(1);
    st.maps.slots[0].file_name = "M1";
    EXPECT_EQ(find_slot(st.maps, "M1          "), 0);
    EXPECT_EQ(find_slot(st.maps, "M1"), 0);
}

// Loading entry 1 first matters: it gives slot 0 a map to fall back on. Without one, the same
// missing file throws.
TEST_F(MapSlotsTest, MissingMapFileShowsSlotZero) {
    load(1);
    st.maps.list.entries[2].name = pad("NOSUCH", 12);
    EXPECT_EQ(load(2), 0);
    EXPECT_NE(pf.screen.text_row(0, 25).find("LOADING  NEW  MAP  (NOSUCH)"), std::string::npos);
}

// A map file is read within a limit like every other file: a huge one (a wrong file given as a
// map, a map written with no end) costs a megabyte, not its size, and says it was cut.
TEST_F(MapSlotsTest, AHugeMapFileIsReadOnlyUpToItsLimit) {
    std::vector<std::string> records;
    for (int i = 1; i <= 200000; ++i) records.push_back(std::to_string(i % 900 + 1) + "," + std::to_string(i % 700));
    write("MAPS\\M2", plain_map(40, 78, 600, records));
    EXPECT_GT(std::filesystem::file_size(fake.dir / "MAPS" / "M2"), 1u << 20);
    EXPECT_EQ(load(2), 0);
    EXPECT_EQ(st.maps.slots[0].point_count, kMapPoints) << "the map's room is filled";
    EXPECT_NE(pf.screen.text_row(0, 24).find("MAPS\\M2 is too big: only its first 1024 KB"),
              std::string::npos)
        << pf.screen.text_row(0, 24);
}

TEST_F(MapSlotsTest, NoMapEverFoundEndsTheProgram) {
    st.maps.list.entries[1].name = pad("NOSUCH", 12);
    EXPECT_THROW(load(1), FatalError);
}

// A drive, a leading backslash or a leading ".." keeps the name as given. Trailing padding has to
// go before the folder is put in front.
TEST(MapPath, FolderUnlessTheNameNamesItsPlace) {
    EXPECT_EQ(map_path("USA         "), "MAPS\\USA");
    EXPECT_EQ(map_path("C:\\X\\USA"), "C:\\X\\USA");
    EXPECT_EQ(map_path("\\OTHER\\USA"), "\\OTHER\\USA");
    EXPECT_EQ(map_path("..\\USA"), "..\\USA");
}

}  // namespace
}  // namespace qeva::test
