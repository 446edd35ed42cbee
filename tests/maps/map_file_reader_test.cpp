/*
 * Feeds map files, held as vectors of lines, to read_map_lines and checks the MapSlot it fills and
 * the dropped counts it returns. The header comes first, then feature records up to "0,-1", then a
 * heading line and the labels. Points and labels count from 1 in the slot, and a stored x of 0
 * marks a feature start or the closing record.
 */
#include <gtest/gtest.h>

#include "maps/map_file_reader.h"
#include "core/map_state.h"

namespace qeva {
namespace {

// The eighth line chooses the encoding of the records that follow, so it is the one part a test
// varies.
std::vector<std::string> header(const char* marker) {
    return {"40, top", "78, west", "600, ppd", "0, a", "0, b", "0, c", "0, d", marker};
}

// The values agree with taking 27 from each character code: 'a' gives 97 - 27 = 70, so x = 70 * 16
// + 8 and y = 70 * 8 + 6, the third 70 being 8 * 8 + 6. Code 26 falls below that base and is
// refused. The literal is split because "\x1aa" would be read as one longer hex escape.
TEST(CompressedRecord, DecodesThreeCharacters) {
    int x = 0, y = 0;
    ASSERT_TRUE(decode_compressed("aaa", x, y));
    EXPECT_EQ(x, 1128);
    EXPECT_EQ(y, 566);
    EXPECT_FALSE(decode_compressed("aa", x, y));
    EXPECT_FALSE(decode_compressed(std::string("a\x1a" "a"), x, y));
}

// A "0,0" line takes no point of its own: the feature line after it is stored as x = 0 with the
// code in y. Two features with three points, plus the closing record, make 6. The blank label line
// takes no number, and names are padded to 12 characters.
TEST(MapFileReader, PlainRecordsSeparatorsAndLabels) {
    auto l = header("Plain");
    l.insert(l.end(), {"0,0", "3, river", "10,20", "30,40.6", "0,0", "6, border", "5,5", "0,-1",
                       "0, labels", "ANNAPOLIS, 38.97, 76.49, 64", "  ", "$/CBALTIMORE, 39.3, 76.6, 128"});
    MapSlot s;
    read_map_lines(l, 1.0, s);
    EXPECT_FLOAT_EQ(s.top_lat, 40);
    EXPECT_FLOAT_EQ(s.west_lon, 78);
    EXPECT_FLOAT_EQ(s.ppd, 600);
    ASSERT_EQ(s.point_count, 6);
    EXPECT_EQ(s.points[1].x, 0);
    EXPECT_EQ(s.points[1].y, 3);
    EXPECT_EQ(s.points[3].y, 41);  // 40.6 to the nearest whole number
    EXPECT_EQ(s.points[4].y, 6);
    EXPECT_EQ(s.points[6].x, 0);
    ASSERT_EQ(s.label_count, 2);
    EXPECT_EQ(s.labels[1].name, "ANNAPOLIS   ");
    EXPECT_FLOAT_EQ(s.labels[1].max_range, 64);
    EXPECT_EQ(s.labels[2].name, "$/CBALTIMORE");
}

// Feature start, three clamped points and the closing record make 5, so clamping neither drops a
// record nor stops the reading.
TEST(MapFileReader, HugeNumbersStopAtTheSixteenBitLimits) {
    auto l = header("Plain");
    l.insert(l.end(), {"0,0", "11, coast", "99999999,-99999999", "1e30,1e30", "-1e30,5", "0,-1",
                       "0, labels", "BAY, 1e38, -1e38, 1e38"});
    MapSlot s;
    read_map_lines(l, 1.0, s);
    ASSERT_EQ(s.point_count, 5);
    EXPECT_EQ(s.points[2].x, 32767);
    EXPECT_EQ(s.points[2].y, -32768);
    EXPECT_EQ(s.points[3].x, 32767);
    EXPECT_EQ(s.points[3].y, 32767);
    EXPECT_EQ(s.points[4].x, -32768);
    EXPECT_EQ(s.points[5].x, 0);  // the last separator is still found
    EXPECT_EQ(s.label_count, 1);
}

// With the factor 4/7, 70 becomes 40 and 7 becomes 4. Code 14 shares the y field but must stay 14;
// scaled, it would turn into 8 and name another feature.
TEST(MapFileReader, VerticalFactorScalesYButNotFeatureCodes) {
    auto l = header("Plain");
    l.insert(l.end(), {"0,0", "14, x", "10,70", "10,7", "0,-1", "0, l"});
    MapSlot s;
    read_map_lines(l, 4.0 / 7.0, s);
    EXPECT_EQ(s.points[1].y, 14);
    EXPECT_EQ(s.points[2].y, 40);
    EXPECT_EQ(s.points[3].y, 4);
}

// Separators are longer than three characters here, which is what tells them from packed points.
TEST(MapFileReader, CompressedEncoding) {
    auto l = header("Compressed");
    l.insert(l.end(), {" 0,0", "3, bay", "aaa", " 0,", " 0,-1", "0, labels", "X, 1, 2, 3"});
    MapSlot s;
    read_map_lines(l, 1.0, s);
    ASSERT_EQ(s.point_count, 4);
    EXPECT_EQ(s.points[2].x, 1128);
    EXPECT_EQ(s.points[2].y, 566);
    EXPECT_EQ(s.points[3].x, 82);  // " 0," is a record of three characters, not a separator
    EXPECT_EQ(s.label_count, 1);
}

// One feature start, 3100 points and the closing record make 3102 records. The loop starts at 1
// because an x of 0 would look like a separator. Reading must go on past the full point table to
// reach the labels.
TEST(MapFileReader, KeepsWhatFitsAndStillReadsTheLabels) {
    auto l = header("Plain");
    l.push_back("0,0");
    l.push_back("3, long");
    for (int i = 1; i <= 3100; ++i) l.push_back(std::to_string(i) + ",5");
    l.insert(l.end(), {"0,-1", "0, l"});
    for (int i = 0; i < 210; ++i) l.push_back("L" + std::to_string(i) + ", 1, 1, 8");
    MapSlot s;
    MapReadResult r = read_map_lines(l, 1.0, s);
    EXPECT_EQ(s.point_count, kMapPoints);
    EXPECT_EQ(r.points_dropped, 3102 - kMapPoints);
    EXPECT_EQ(s.label_count, kMapLabels);
    EXPECT_EQ(r.labels_dropped, 210 - kMapLabels);
}

}  // namespace
}  // namespace qeva
