/*
 * Runs the start-up path on real files: the map list and maps are copied into the fake platform's
 * directory, load_start_map reads them, and redraw_map draws the view. The tests then look at the
 * chosen list entry, the slot in use and the pixels or text on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "maps/map_fixture.h"

namespace qeva::test {
namespace {

// The hand-made list and maps under tests/data/maps, loaded and drawn as at start-up.
class FixtureMapsTest : public MapTest {
protected:
    // The copy is recursive to bring subfolders along, and may overwrite because the target
    // directory already exists. The list name must be set before load_start_map looks for it.
    void SetUp() override {
        std::filesystem::copy(std::string(QEVA_TEST_DATA) + "/maps", pf.files.root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        st.settings.map_list = "MAPLIST.TST";
    }
};

TEST_F(FixtureMapsTest, StartMapFromTheDefaultView) {
    load_start_map(st, pf);
    EXPECT_TRUE(st.maps.default_list_mark);
    EXPECT_FLOAT_EQ(st.maps.range, 64);  // 100 brought down to a power of two
    EXPECT_EQ(st.maps.list.last_entry, 2);
    EXPECT_EQ(st.maps.selected, 1);      // R = 64 does not fit in TINYC's 40 miles
    redraw_map(st, pf);
    EXPECT_EQ(rtrim(st.maps.slots[st.maps.current_slot].file_name), "TINY");
    EXPECT_GT(count_colour(11, 50), 50);
    EXPECT_GT(count_colour(8, 50), 20);
}

// The range changes after loading, so redraw_map has to choose again: entry 2 now covers the view
// and entry 1 becomes the alternate. The label's row is not fixed, so the 25 text rows of page 1
// are joined before the search.
TEST_F(FixtureMapsTest, CompressedMapForTheSmallerView) {
    load_start_map(st, pf);
    st.maps.range = 16;
    redraw_map(st, pf);
    EXPECT_EQ(st.maps.selected, 2);
    EXPECT_EQ(st.maps.alternate, 1);
    const MapSlot& s = st.maps.slots[st.maps.current_slot];
    EXPECT_EQ(rtrim(s.file_name), "TINYC");
    EXPECT_EQ(s.points[2].x, 300);
    EXPECT_EQ(s.points[2].y, 300);
    EXPECT_GT(count_colour(3, 50), 50);
    std::string all;
    for (int r = 1; r <= 25; ++r) all += fake.screen.text_row(1, r);
    EXPECT_NE(all.find("SHORE"), std::string::npos);
}

// The mode must be set before loading, because y is scaled as the file is read and the slot keeps
// the scaled value.
TEST_F(FixtureMapsTest, TwoHundredLineScreenScalesY) {
    fake.screen.set_mode(ScreenMode::Cga200x16);
    st.loop.second_page = 0;
    load_start_map(st, pf);
    EXPECT_EQ(st.maps.slots[0].points[3].y, 57);  // 100 x 4/7
    redraw_map(st, pf);
    EXPECT_GT(count_colour(11, 30), 30);
}

}  // namespace
}  // namespace qeva::test
