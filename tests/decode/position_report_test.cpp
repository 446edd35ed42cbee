#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

class PositionReport : public DecodeTest {};

struct StoredCase {
    const char* field;
    const char* record;  // from column 18; call key and receipt time come first
    const char* heard;   // the new station's heard text from column 18
};

TEST_F(PositionReport, AssemblesTheStationRecord) {
    const StoredCase cases[] = {
        // Course and speed found: the comment starts at information column 36.
        {"@092345/3859.11N/07629.11W>090/045/comment", "@092345/3859.11N/07629.11W>090/045/comment",
         "@092345/comment"},
        // Zulu time is accepted and stored with "/".
        {"@092345z3859.11N/07629.11W>", "@092345/3859.11N/07629.11W>", "@092345/"},
        {"/092345/3859.11N\\07629.11W-Home", "/092345/3859.11N\\07629.11W-Home", "/092345/Home"},
        // Untimed reports: "!" anywhere from column 7, found the same way at column 1.
        {"HELLO !3859.11N/07629.11W- HOME", "!******/3859.11N/07629.11W- HOME", " HOME"},
        {"!3859.11N/07629.11W-", "!******/3859.11N/07629.11W-", ""},
        {"!3859.11N/07629.11W>123/456/Moving", "!******/3859.11N/07629.11W>123/456/Moving", "Moving"},
        {"*092345/3859.11S/07629.11e>", "*092345/3859.11S/07629.11e>", "*092345/"},
    };
    for (const auto& c : cases) {
        Station fresh;
        st = fresh;
        SetUp();
        receive(kHeader + c.field);
        SCOPED_TRACE(c.field);
        EXPECT_EQ(st.tnc.disposition, "New:");  // the first report is the station's new text
        EXPECT_TRUE(st.tables.pending.store);
        EXPECT_EQ(st.tables.pending.record, pad(std::string("QQ2BBB    211200 ") + c.record, 80));
        int i = station_index("QQ2BBB");
        ASSERT_GT(i, 0);
        EXPECT_EQ(st.tables.stations[i], st.tables.pending.record);
        EXPECT_EQ(heard_text("QQ2BBB"), rtrim(std::string("QQ2BBB    211200 ") + c.heard));
    }
}

TEST_F(PositionReport, FieldsWithoutAPositionOnlyBecomeTheLatestText) {
    const char* fields[] = {
        "HI! X !3859.11N/07629.11W-",       // the first "!" decides, and it is not untimed
        "@092345/3859.11N/07629.11X>",      // no hemisphere letter
        "@092345/3859.11N|07629.11W>",      // no symbol table
        "@092345",                          // short
        "",                                 // empty field
    };
    for (const char* f : fields) {
        Station fresh;
        st = fresh;
        SetUp();
        receive(kHeader + f);
        SCOPED_TRACE(f);
        EXPECT_FALSE(st.tables.pending.store);
        EXPECT_EQ(station_index("QQ2BBB"), -1);
        EXPECT_EQ(heard_text("QQ2BBB"), rtrim(std::string("QQ2BBB    211200 ") + f));
    }
}

// "=" is the untimed layout from a station that takes messages: stored as "!" is, while its
// text reaches the heard list in full, as before.
TEST_F(PositionReport, EqualsPlacesItsStationAndKeepsItsHeardText) {
    receive(kHeader + "=3859.11N/07629.11W-home");
    EXPECT_EQ(st.tables.stations[station_index("QQ2BBB")],
              pad("QQ2BBB    211200 !******/3859.11N/07629.11W-home", 80));
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 =3859.11N/07629.11W-home");
    receive(kHeader + "=3859.11N/07629.11X-home");  // no hemisphere: text only
    EXPECT_EQ(mid(st.tables.stations[station_index("QQ2BBB")], 26, 18), "3859.11N/07629.11W");
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211200 =3859.11N/07629.11X-home");
}

TEST_F(PositionReport, NewBeaconTextAlertsOnceAndRefreshesAfter) {
    receive(kHeader + "=3859.11N/07629.11W-");
    EXPECT_EQ(st.tnc.disposition, "New:");
    EXPECT_EQ(tones(1200), 1);
    EXPECT_EQ(st.tables.beacon_log_count, 1);
    EXPECT_EQ(rtrim(st.tables.beacon_log[1]), "QQ2BBB    211200 =3859.11N/07629.11W-");

    st.tables.receipt_time = "211205 ";
    receive(kHeader + "=3859.11N/07629.11W-");
    EXPECT_EQ(st.tnc.disposition, "BCN:");
    EXPECT_EQ(tones(1200), 1);
    EXPECT_EQ(st.tables.beacon_log_count, 1);
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211205 =3859.11N/07629.11W-");

    receive(kHeader + "=3859.11N/07629.11W-changed");
    EXPECT_EQ(st.tnc.disposition, "New:");
    EXPECT_EQ(tones(1200), 2);
}

TEST_F(PositionReport, TrailingBlanksOrAnOverlongTextAreNotNewEachTime) {
    const std::string padded = "beacon text   ";
    const std::string longest = std::string(105, 'x');
    for (const std::string& f : {padded, longest}) {
        Station fresh;
        st = fresh;
        SetUp();
        receive(kHeader + f);
        receive(kHeader + f);
        EXPECT_EQ(st.tnc.disposition, "BCN:") << f;
    }
}

TEST_F(PositionReport, QuietAndOtherPacketsSettingsSilenceTheAlert) {
    st.settings.quiet = -1;
    receive(kHeader + "hello");
    EXPECT_EQ(st.tnc.disposition, "New:");
    EXPECT_EQ(tones(1200), 0);

    st.settings.network_only = 0;  // other packets accepted: no alert at all
    receive(kHeader + "hello again");
    EXPECT_EQ(st.tnc.disposition, "BCN:");
}

TEST_F(PositionReport, RepeatedPositionKeepsHeardTextAndRefreshesItsTime) {
    const std::string line = kHeader + "@092345/3859.11N/07629.11W>090/045/comment";
    receive(line);
    st.tables.receipt_time = "211230 ";
    receive(line);
    EXPECT_EQ(st.tnc.disposition, "Pos:");
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211230 @092345/comment");
    // A changed comment is stored but the heard text is not rewritten after the first report.
    receive(kHeader + "@092346/3859.11N/07629.11W>090/045/other");
    EXPECT_EQ(heard_text("QQ2BBB"), "QQ2BBB    211230 @092345/comment");
    EXPECT_EQ(mid(st.tables.stations[station_index("QQ2BBB")], 52), pad("/other", 29));
}

TEST_F(PositionReport, WeatherSymbolRunsTheAlarmTest) {
    // The alarm test decides; without an exceeded limit nothing marks the station.
    receive(kHeader + "@092345/3859.11N/07629.11W_090/045g010t050");
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(at(st.tables.pending.record, 44), '_');
}

}  // namespace
}  // namespace qeva::test
