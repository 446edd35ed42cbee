/*
 * Sends lines with a Maidenhead locator in the information field through receive() and checks the
 * station record left in tables.pending. The record is read both by column and as degrees through
 * text_to_degrees. A locator that cannot be decoded must leave no pending record and no station
 * entry.
 */
#include "core/degrees.h"
#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

class GridSquare : public DecodeTest {};

TEST_F(GridSquare, SixCharacterLocator) {
    receive("QQ1AB>QEVA:[FN31pr] hello");
    ASSERT_TRUE(st.tables.pending.store);
    const std::string& rec = st.tables.pending.record;
    EXPECT_EQ(left(rec, 25), "QQ1AB     211200 [FN31PR]");
    RecordPosition pos = text_to_degrees(rec);
    // FN31 starts at 41 N, 74 W. The "r" adds 17 steps of 2.5 minutes (41.71 to 41.75 N) and the
    // "p" takes off 15 steps of 5 minutes (72.75 to 72.67 W), so both expected values lie inside
    // the small square.
    EXPECT_NEAR(pos.lat, 41.74, 0.01);
    EXPECT_NEAR(pos.lon, 72.73, 0.01);
    EXPECT_EQ(mid(rec, 33, 2), "N/");
    EXPECT_EQ(at(rec, 32), ' ');  // last hundredths digits blank
    EXPECT_EQ(at(rec, 42), ' ');
    EXPECT_NE(at(rec, 31), ' ');
    EXPECT_EQ(at(rec, 43), 'W');
    EXPECT_EQ(at(rec, 44), '?');
    EXPECT_EQ(rtrim(mid(rec, 45)), "HELLO");
    EXPECT_EQ(st.tnc.disposition, "New:");
}

TEST_F(GridSquare, FourCharacterLocatorKeepsItsColumns) {
    receive("QQ1AB>QEVA:[FN31]");
    ASSERT_TRUE(st.tables.pending.store);
    const std::string& rec = st.tables.pending.record;
    // Two blanks stand in for the missing letters, so the position still begins at column 26.
    EXPECT_EQ(mid(rec, 18, 8), "[FN31]  ");
    EXPECT_EQ(mid(rec, 31, 2), "  ");
    EXPECT_EQ(mid(rec, 41, 2), "  ");
    EXPECT_EQ(at(rec, 30), '.');
    EXPECT_EQ(at(rec, 33), 'N');
    EXPECT_EQ(at(rec, 34), '/');
    EXPECT_EQ(at(rec, 43), 'W');
    EXPECT_EQ(at(rec, 44), 'q');
    RecordPosition pos = text_to_degrees(rec);
    EXPECT_GT(pos.lat, 41);
    EXPECT_LT(pos.lat, 42);
    EXPECT_GT(pos.lon, 72);
    EXPECT_LT(pos.lon, 74);
}

TEST_F(GridSquare, SameSquareDifferentCallsLandApart) {
    receive("QQ1AB>QEVA:[FN31]");
    std::string a = mid(st.tables.pending.record, 26, 18);
    receive("QQ9ZZ>QEVA:[FN31]");
    std::string b = mid(st.tables.pending.record, 26, 18);
    EXPECT_NE(a, b);
}

TEST_F(GridSquare, BadOrOutOfRangeLocatorsGiveNoRecord) {
    // The last literal is split after \xff because a hex escape would otherwise take the following
    // 99 as more of its digits.
    const char* lines[] = {"QQ1AB>QEVA:[FN3A]", "QQ1AB>QEVA:[ZZ99zz]", "QQ1AB>QEVA:[F]",
                           "QQ1AB>QEVA:[\xff\xff" "99]"};
    for (const char* l : lines) {
        Station fresh;
        st = fresh;
        // The new Station has lost the own call and times, so SetUp fills them in again before the
        // next line.
        SetUp();
        receive(l);
        EXPECT_FALSE(st.tables.pending.store) << l;
        EXPECT_EQ(station_index("QQ1AB"), -1) << l;
    }
}

TEST_F(GridSquare, OwnGridReportFormWithAt) {
    receive("QQ1AB>QEVA:@FN31pr]comment");
    ASSERT_TRUE(st.tables.pending.store);
    // The "@" that opens the locator is kept in column 18, where the other form has "[".
    EXPECT_EQ(mid(st.tables.pending.record, 18, 8), "@FN31PR]");
    EXPECT_EQ(at(st.tables.pending.record, 44), '?');
}

}  // namespace
}  // namespace qeva::test
