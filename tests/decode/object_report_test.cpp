/*
 * Sends object reports through receive() and checks that they are filed under the object's name
 * while the heard list keeps the sender. The character after the nine-column name says whether the
 * object is live (*) or killed (_), and the station record holds the matching mark in column 18.
 * Later tests start with an object of this station's own, marked "+", and see when another station
 * may take it over.
 */
#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

const std::string kObject = "ACCIDENT *092345/3859.11N/07629.11W>Car fire";
const std::string kKilled = "ACCIDENT _092345/3859.11N/07629.11W>Car fire";
// The record is padded to 75 columns, and the tag made of the sender's last three characters fills
// 76 to 80.
const std::string kObjectRecord =
    pad("ACCIDENT  211200 *092345/3859.11N/07629.11W>Car fire", 75) + "<BBB>";

class ObjectReport : public DecodeTest {};

TEST_F(ObjectReport, StoredUnderItsNameWithTheSendersTag) {
    PacketLine p = receive(kHeader + kObject);
    EXPECT_EQ(p.call_key, "ACCIDENT  ");
    // The object's name, padded to ten, replaces the sender's call in the line, so that later
    // steps treat the object as the source.
    EXPECT_EQ(left(p.line, p.colon), "ACCIDENT  >QEVA,RELAY*:");
    EXPECT_EQ(st.tnc.disposition, "New:");  // the sender's first heard text
    EXPECT_EQ(st.tables.pending.record, kObjectRecord);
    int i = station_index("ACCIDENT");
    ASSERT_GT(i, 0);
    EXPECT_EQ(st.tables.stations[i], kObjectRecord);
    EXPECT_EQ(station_index("QQ2BBB"), -1);
    // The heard list keeps the sender, not the object.
    EXPECT_GT(heard_index("QQ2BBB"), 0);
    EXPECT_EQ(heard_index("ACCIDENT"), -1);
}

TEST_F(ObjectReport, LongCommentLosesTheTagColumns) {
    receive(kHeader + "ACCIDENT *092345/3859.11N/07629.11W>" + std::string(40, 'c'));
    EXPECT_EQ(mid(st.tables.pending.record, 76, 5), "<BBB>");
    // The comment starts at column 45, so 31 of the 40 characters fit before the tag.
    EXPECT_EQ(mid(st.tables.pending.record, 45, 31), std::string(31, 'c'));
}

TEST_F(ObjectReport, KillOfAnUnknownObjectIsIgnored) {
    receive(kHeader + kKilled);
    EXPECT_EQ(st.tnc.disposition, "Kld:");
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_EQ(station_index("ACCIDENT"), -1);
    EXPECT_EQ(heard_index("QQ2BBB"), -1);  // a kill from a station never heard adds no entry
}

TEST_F(ObjectReport, KillOfAKnownObjectMarksItKilled) {
    receive(kHeader + kObject);
    receive(kHeader + kKilled);
    EXPECT_EQ(st.tnc.disposition, "Pos:");
    int i = station_index("ACCIDENT");
    ASSERT_GT(i, 0);
    // The "_" of the report is stored as "-", and the entry stays in the table.
    EXPECT_EQ(mid(st.tables.stations[i], 18, 8), "-092345/");
    EXPECT_EQ(mid(st.tables.stations[i], 76, 5), "<BBB>");
}

TEST_F(ObjectReport, AlternateSymbolTableIsNoObject) {
    // A backslash between latitude and longitude in place of "/" stops the line from being read as
    // an object. Its text is then kept unchanged in the sender's heard entry.
    receive(kHeader + "ACCIDENT *092345/3859.11N\\07629.11W>Car fire");
    EXPECT_FALSE(st.tables.pending.store);
    EXPECT_EQ(station_index("ACCIDENT"), -1);
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 ACCIDENT *092345/3859.11N\\07629.11W>Car fire");
}

class OwnObject : public ObjectReport {
protected:
    void SetUp() override {
        ObjectReport::SetUp();
        int i = add_station(st, pad("DRILL", 10));
        st.tables.stations[i] = pad("DRILL     211100 +211100/3850.00N/07620.00W/object", 80);
    }
    // Looks the object up again at each call, so the mark is read from the table as it stands
    // after the last packet.
    std::string mark() { return mid(st.tables.stations[station_index("DRILL")], 18, 1); }
};

TEST_F(OwnObject, AnotherStationTakesItOver) {
    receive(kHeader + "DRILL    *092345/3859.11N/07629.11W/taken");
    EXPECT_EQ(mark(), "*");
    receive(kHeader + "DRILL    _092345/3859.11N/07629.11W/gone");
    EXPECT_EQ(mark(), "-");
}

TEST_F(OwnObject, MasterAndSlaveKeepTheirObjects) {
    for (int mode : {1, -1}) {
        st.mode = mode;
        receive(kHeader + "DRILL    *092345/3859.11N/07629.11W/taken");
        EXPECT_EQ(mark(), "+") << mode;
        // The old comment must survive as well, which shows that the whole record was left alone
        // and not just its mark.
        EXPECT_EQ(rtrim(mid(st.tables.stations[station_index("DRILL")], 45)), "object");
    }
}

}  // namespace
}  // namespace qeva::test
