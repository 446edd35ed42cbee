/*
 * Splits monitored packet lines and hands the pieces to the bookkeeping, then looks at the path
 * text, direct mark, hourly count and size of the heard list. Packets kept one after another act
 * on the same tables, so later expectations build on earlier ones.
 */
#include "tnc/heard_bookkeeping.h"

#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

class HeardBookkeeping : public DecodeTest {
protected:
    void keep(const std::string& line) {
        PacketLine p = packet(line);
        heard_bookkeeping(st, p.call_key, p.line, p.colon, p.src_end);
    }
};

TEST_F(HeardBookkeeping, PathTextAndDirectMark) {
    keep("QQ2BBB>QEVA,RELAY*:hello");
    int h = heard_index("QQ2BBB");
    ASSERT_GT(h, 0);
    EXPECT_EQ(st.tables.paths[h], pad(" QQ2BBB>QEVA,RELAY*:", 80));
    EXPECT_EQ(rtrim(st.tables.heard[h]), "QQ2BBB    211200 NEW");

    // Heard directly once: the mark stays; the shorter header clears the longer one.
    keep("QQ2BBB>QEVA:*092345 has a star in the field");
    // The star in the text comes after the colon and must not be taken for a relay mark.
    EXPECT_EQ(st.tables.paths[h], pad("*QQ2BBB>QEVA:", 80));
    keep("QQ2BBB>QEVA,RELAY*,WIDE*:hello");
    EXPECT_EQ(st.tables.paths[h], pad("*QQ2BBB>QEVA,RELAY*,WIDE*:", 80));
    EXPECT_EQ(st.tables.heard_count, 1);
}

TEST_F(HeardBookkeeping, SourceCallStarIsNotARelayMark) {
    keep("QQ2BBB*>QEVA:hello");
    // This star stands before the ">", so the header shows no relay and the station is marked as
    // heard direct.
    EXPECT_EQ(at(st.tables.paths[heard_index("QQ2BBB")], 1), '*');
}

TEST_F(HeardBookkeeping, CountsThePacketsOfTheHour) {
    for (int i = 0; i < 3; ++i) keep("QQ2BBB>QEVA:hello");
    // The count belongs to a pair of hour slot and station index.
    EXPECT_EQ(st.tables.hourly[st.tables.hour_slot][heard_index("QQ2BBB")], 3);
}

TEST_F(HeardBookkeeping, KillFromAStrangerAddsNothing) {
    keep("QQ2BBB>QEVA:ACCIDENT _092345/3859.11N/07629.11W>");
    EXPECT_EQ(heard_index("QQ2BBB"), -1);
    EXPECT_EQ(st.tables.heard_count, 0);
}

TEST_F(HeardBookkeeping, DxClusterModeLeavesThePathTexts) {
    st.settings.dx_cluster = -1;
    keep("QQ2BBB>QEVA:hello");
    EXPECT_EQ(rtrim(st.tables.paths[heard_index("QQ2BBB")]), "");
}

}  // namespace
}  // namespace qeva::test
