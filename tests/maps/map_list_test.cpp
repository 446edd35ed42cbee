#include <gtest/gtest.h>

#include "core/error_handler.h"
#include "maps/map_list.h"
#include "maps/map_fixture.h"
#include "maps/map_select.h"

namespace qeva::test {
namespace {

std::vector<std::string> list_lines(const std::string& line1, const std::string& line4,
                                    const std::vector<std::string>& entries) {
    std::vector<std::string> l = {line1, "76.5, default longitude", "100, default range", line4,
                                  "some notes", "* BEGIN *"};
    l.insert(l.end(), entries.begin(), entries.end());
    return l;
}

// The blank line uses no entry number either, so CHES becomes entry 3. Its name has blanks before
// the comma and still ends up at the same 12 characters as the others.
TEST(MapListParse, DefaultViewAndEntries) {
    MapList list;
    MapListParse r = parse_map_list(
        list_lines("38.98, default latitude", "0, notes",
                   {"WORLD, 0, 0, 16384, the world", "* comment line", "USA, 38, 95, 2048, usa",
                    "", "CHES  , 38.9, 76.4, 64, bay"}),
        list);
    EXPECT_FLOAT_EQ(list.default_lat, 38.98f);
    EXPECT_FLOAT_EQ(list.default_lon, 76.5f);
    EXPECT_FLOAT_EQ(list.default_range, 100);
    EXPECT_FALSE(r.default_mark);
    ASSERT_EQ(list.last_entry, 3);  // the comment uses no entry number
    EXPECT_EQ(list.entries[1].name, "WORLD       ");
    EXPECT_EQ(list.entries[2].name, "USA         ");
    EXPECT_FLOAT_EQ(list.entries[2].lon, 95);
    EXPECT_EQ(list.entries[3].name, "CHES        ");
    EXPECT_FLOAT_EQ(list.entries[3].range, 64);
}

// Columns count from the first character after the comma and blank. In the third case "the QEVA "
// puts the word at column 10, too early; in the fourth, "the QEVA list: a " puts it at column 18,
// which counts. The word may therefore stand at column 15 or later.
TEST(MapListParse, DefaultMarkFromColumn15) {
    struct Case {
        const char* line1;
        bool mark;
    } cases[] = {
        {"38.9, 12345678901234DEFAULT list", true},   // column 15
        {"38.9, 1234567890123DEFAULT list", false},   // column 14
        {"38.9, the QEVA DEFAULT map list", false},
        {"38.9, the QEVA list: a DEFAULT list", true},
        {"38.9, DEFAULT", false},
    };
    for (const Case& c : cases) {
        MapList list;
        EXPECT_EQ(parse_map_list(list_lines(c.line1, "0, x", {}), list).default_mark, c.mark)
            << c.line1;
    }
}

// The prefix has 7 characters and the table 17, making 24. One character more or less, or another
// prefix, leaves the table empty instead of cutting or padding it.
TEST(MapListParse, SymbolTableLineNeeds24Characters) {
    const std::string syms17 = "abcdefghijklmnopq";
    struct Case {
        std::string text;
        std::string expect;
    } cases[] = {
        {"!QEVA1<" + syms17, syms17},
        {"!QEVA1<" + syms17.substr(0, 16), ""},  // 23 characters
        {"!QEVA1<" + syms17 + "r", ""},          // 25 characters
        {"!QEVA2<" + syms17, ""},
    };
    for (const Case& c : cases) {
        MapList list;
        EXPECT_EQ(parse_map_list(list_lines("1, x", "0, " + c.text, {}), list).ssid_symbols,
                  c.expect)
            << c.text;
    }
}

TEST(MapListParse, BeginOnLineFourStartsEntriesOnLineFive) {
    MapList list;
    parse_map_list({"1, a", "2, b", "64, c", "0, * BEGIN *", "ONE, 1, 2, 3, x", "TWO, 1, 2, 3, x"},
                   list);
    EXPECT_EQ(list.last_entry, 2);
    EXPECT_EQ(rtrim(list.entries[1].name), "ONE");
}

// The fifth line is a well-formed entry, but without the mark it counts as notes.
TEST(MapListParse, NoBeginMeansNoEntries) {
    MapList list;
    parse_map_list({"1, a", "2, b", "64, c", "0, d", "ONE, 1, 2, 3, x"}, list);
    EXPECT_EQ(list.last_entry, 0);
}

// Entry 170 must be stored whole, since entries count from 1 and the last place is the one an
// off-by-one would lose. next_index has just a lower bound here.
TEST(MapListParse, StopsAt170Entries) {
    std::vector<std::string> entries;
    for (int i = 1; i <= 175; ++i) entries.push_back("M" + std::to_string(i) + ", 1, 1, 10, x");
    MapList list;
    MapListParse r = parse_map_list(list_lines("1, a", "0, b", entries), list);
    EXPECT_EQ(list.last_entry, 170);
    EXPECT_EQ(rtrim(list.entries[170].name), "M170");
    EXPECT_GE(r.next_index, 169);
}

// The result is the largest power of two not above the input, so 100 gives 64 and exact powers
// stay as they are. Zero and negative ranges, which have no such power, give the floor 0.03125, or
// 1/32.
TEST(PowerOfTwoRange, BringsRangesDown) {
    struct Case {
        float in, out;
    } cases[] = {{100, 64}, {0.3f, 0.25f}, {64, 64}, {8192, 8192}, {1, 1}, {0, 0.03125f},
                 {-5, 0.03125f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(power_of_two_range(c.in), c.out) << c.in;
}

class ReadMapListTest : public MapTest {};

// With true as the last argument the view comes from the list. The range 100 becomes 64, and the
// cursor follows the centre: 0.75 degree is 45 minutes, hence 3845, and 76.5 gives 07630.
TEST_F(ReadMapListTest, FirstTimeTakesTheDefaultView) {
    write("MAPLIST.USA", list_lines("38.75, QEVA map list with DEFAULT view", "0, x",
                                    {"WORLD, 0, 0, 16384, w"}));
    read_map_list(st, pf, true);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 38.75f);
    EXPECT_FLOAT_EQ(st.maps.centre_lon, 76.5f);
    EXPECT_FLOAT_EQ(st.maps.range, 64);
    EXPECT_TRUE(st.maps.default_list_mark);
    EXPECT_FLOAT_EQ(st.maps.cursor_lat, 38.75f);
    EXPECT_EQ(st.maps.cursor_text, "3845   N/07630   W");
}

// With false the centre keeps 10 instead of the list's 38.98, but the present range is still
// brought down to a power of two, from 100 to 64.
TEST_F(ReadMapListTest, LaterReadKeepsTheViewAndShowsTheHomeHint) {
    write("MAPLIST.USA", list_lines("38.98, x", "0, x", {"WORLD, 0, 0, 16384, w"}));
    st.maps.centre_lat = 10;
    st.maps.centre_lon = 20;
    st.maps.range = 100;
    read_map_list(st, pf, false);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 10);
    EXPECT_FLOAT_EQ(st.maps.range, 64);
    EXPECT_NE(pf.screen.text_row(0, 25).find("Hit HOME to redraw map"), std::string::npos);
}

// No list file is written here. A centre that is already set lets the program carry on: the
// setting changes to the fallback name, while the seven entries in memory stay usable.
TEST_F(ReadMapListTest, MissingListWithACentreFallsBackToQev) {
    st.maps.centre_lat = 39;
    st.maps.list.last_entry = 7;
    read_map_list(st, pf, false);
    EXPECT_EQ(st.settings.map_list, "MAPLIST.QEV");
    EXPECT_EQ(st.maps.list.last_entry, 7);
}

// With neither a list file nor a centre there is no view to fall back on, so the read throws
// instead of returning.
TEST_F(ReadMapListTest, MissingListWithoutACentreEndsTheProgram) {
    EXPECT_THROW(read_map_list(st, pf, true), FatalError);
}

// Too many entries is a warning and not a fatal error: the first 170 remain in use.
TEST_F(ReadMapListTest, TooManyEntriesWarnsAndKeepsWhatWasRead) {
    std::vector<std::string> entries;
    for (int i = 1; i <= 180; ++i) entries.push_back("M" + std::to_string(i) + ", 1, 1, 10, x");
    write("MAPLIST.USA", list_lines("1, a", "0, b", entries));
    read_map_list(st, pf, true);
    EXPECT_EQ(st.maps.list.last_entry, 170);
    EXPECT_NE(pf.screen.text_row(0, 12).find("Too many MAPS in MAPLIST.map file"),
              std::string::npos);
    EXPECT_NE(pf.screen.text_row(0, 14).find("Remove mapnames"), std::string::npos);
}

// Keys are queued before the call because change_map_list reads its answer from the keyboard. The
// answer is put in upper case and padded to three characters, giving "HF " with a blank, and the
// file MAPLIST.HF is still found. The four-letter "tool" is too long for an extension, so the
// setting stays.
TEST_F(ReadMapListTest, ChangeMapListReplacesTheExtension) {
    write("MAPLIST.HF", list_lines("38.75, x", "0, x", {"A, 0, 0, 16384, w", "B, 1, 1, 10, b"}));
    st.maps.centre_lat = 39;
    for (const char* k : {"h", "f", "\r"}) fake.keyboard.push(k);
    change_map_list(st, pf);
    EXPECT_EQ(st.settings.map_list, "MAPLIST.HF ");
    EXPECT_EQ(st.maps.list.last_entry, 2);
    for (const char* k : {"t", "o", "o", "l", "\r"}) fake.keyboard.push(k);
    change_map_list(st, pf);  // a longer answer keeps the name
    EXPECT_EQ(st.settings.map_list, "MAPLIST.HF ");
}

}  // namespace
}  // namespace qeva::test
