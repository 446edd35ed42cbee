/*
 * Checks the map writer against the reader: build_map turns polylines and labels into the lines of
 * a map file, and the tests load them back to compare points and labels. One test runs in both
 * encodings, another forces simplification, and the last takes single packed records there and
 * back.
 */
#include <gtest/gtest.h>

#include "maps/map_file_reader.h"
#include "maps/map_fixture.h"
#include "maps/map_slots.h"
#include "maps/map_writer.h"

namespace qeva::test {
namespace {

class MapWriterTest : public MapTest, public testing::WithParamInterface<bool> {};

// The 8 records are a start and three points for the coast, a start and two points for the border,
// and the closing record. Pixels count from the top left corner at 100 per degree, so longitude
// 76.1 gives (78 - 76.1) * 100 = 190. Labels are sorted by range, widest first, and names are cut
// to 12 characters.
TEST_P(MapWriterTest, WrittenMapReadsBackThroughTheLoader) {
    bool compressed = GetParam();
    MapSpec map_def{40, 78, 100, compressed, "test"};
    GeoPolyline coast{11, {{39.5, 77.5}, {39.4, 77.3}, {39.0, 77.0}}};
    GeoPolyline border{6, {{39.9, 77.9}, {39.9, 76.1}}};
    std::vector<GeoLabel> labels = {{"A VERY LONG LABEL NAME", 39.2, 77.2, 64}, {"B", 39.1, 77.1, 128}};
    BuiltMap b = build_map(map_def, {coast, border}, labels);
    EXPECT_EQ(b.records, 4 + 3 + 1);
    write("MAPS\\T", b.lines);

    st.maps.list.entries[1] = {pad("T", 12), 39, 77, 100};
    st.maps.list.last_entry = 1;
    st.maps.selected = 1;
    find_or_load_map(st, pf);
    const MapSlot& s = st.maps.slots[st.maps.current_slot];
    EXPECT_FLOAT_EQ(s.top_lat, 40);
    EXPECT_FLOAT_EQ(s.ppd, 100);
    ASSERT_EQ(s.point_count, 8);
    EXPECT_EQ(s.points[1].x, 0);
    EXPECT_EQ(s.points[1].y, 11);
    EXPECT_EQ(s.points[2].x, 50);  // (78 - 77.5) * 100
    EXPECT_EQ(s.points[2].y, 50);
    EXPECT_EQ(s.points[4].x, 100);
    EXPECT_EQ(s.points[4].y, 100);
    EXPECT_EQ(s.points[5].y, 6);
    EXPECT_EQ(s.points[7].x, 190);
    EXPECT_EQ(s.points[8].x, 0);
    ASSERT_EQ(s.label_count, 2);
    EXPECT_EQ(rtrim(s.labels[1].name), "B");  // the widest-range label first
    EXPECT_EQ(s.labels[2].name, "A VERY LONG ");
    EXPECT_FLOAT_EQ(s.labels[2].max_range, 64);
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, MapWriterTest, testing::Bool());

// At 600 pixels per degree the zigzag is 0.6 pixel high, so many points can go. The first point
// lies on the west edge, where x would be 0 and read as a separator. Two zeros are right: the
// feature start and the closing record. A third would mean a point had split the line.
TEST(MapWriter, SimplifiesUntilTheRecordsFitAndNeverWritesXZero) {
    GeoPolyline wiggle{3, {}};
    for (int i = 0; i < 20000; ++i)
        wiggle.points.push_back({39.0 + 0.001 * (i % 2), 78.0 - i * 0.0001});  // starts on X = 0
    MapSpec map_def{40, 78, 600, false, "wiggle"};
    BuiltMap b = build_map(map_def, {wiggle}, {}, 3000);
    EXPECT_LE(b.records, 3000);
    MapSlot s;
    read_map_lines(b.lines, 1.0, s);
    EXPECT_EQ(s.point_count, b.records);
    int separators = 0;
    for (int i = 1; i <= s.point_count; ++i) separators += s.points[i].x == 0;
    EXPECT_EQ(separators, 2);
}

// The pairs 15, 16 and 7, 8 lie on either side of a carry from the low bits. The outputs start at
// -1 so that a value left unwritten would fail.
TEST(MapWriter, CompressedRecordsRoundTrip) {
    for (int x : {1, 15, 16, 1128, 3663})
        for (int y : {0, 7, 8, 566, 1831}) {
            int dx = -1, dy = -1;
            ASSERT_TRUE(decode_compressed(encode_compressed(x, y), dx, dy));
            EXPECT_EQ(dx, x);
            EXPECT_EQ(dy, y);
        }
}

}  // namespace
}  // namespace qeva::test
