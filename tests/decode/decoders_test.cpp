// The decoders on their own: each is called with a line and the few texts it reads, and its
// result is checked. (The receive pipeline's tests, with a whole station, are beside these.)
#include <gtest/gtest.h>

#include <string>

#include "core/map_state.h"
#include "core/settings.h"
#include "decode/heard_update.h"
#include "decode/object_report.h"
#include "decode/packet_line.h"
#include "decode/position_report.h"
#include "decode/symbol_table_packet.h"
#include "decode/weather.h"
#include "util/text.h"

namespace qeva::test {
namespace {

const std::string kHead = "QQ2BBB>QEVA,RELAY*:";
const std::string kReceipt = "211200 ";

// The expected record is the call padded to ten columns, seven of receipt time, then the report
// from column 18, all padded to 80. In the first case stamp, latitude, separator, longitude and
// symbol fill field columns 1 to 27, "090/045" runs to 34 and a separator to 35, so the comment
// starts at 36. Without a course it starts at 28. In the weather case it is still 36, although
// column 35 holds the 'g' there.
TEST(PositionReportDecoder, ReturnsTheRecordAndWhereItsCommentStarts) {
    struct Case {
        const char* field;
        const char* record;  // from column 18
        const char* stamp;
        int comment;         // comment start, counted from the field's first column
        int colon_moved_to;  // 0: the colon stays
        bool weather;
    } cases[] = {
        {"@092345/3859.11N/07629.11W>090/045/comment", "@092345/3859.11N/07629.11W>090/045/comment",
         "@092345/", 36, 0, false},
        {"@092345z3859.11N/07629.11W>", "@092345/3859.11N/07629.11W>", "@092345/", 28, 0, false},
        {"HELLO !3859.11N/07629.11W- HOME", "!******/3859.11N/07629.11W- HOME", "", 27, 6, false},
        {"*092345/3859.11S/07629.11e_090/005g010t045", "*092345/3859.11S/07629.11e_090/005g010t045",
         "*092345/", 36, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        PacketLine p = accepted_packet(kHead + c.field);
        // The parser may move p.colon, so the old value is kept. With "HELLO !" the '!' is the
        // seventh column and the colon moves on by 6, which makes the report start right after it.
        // The comment start is still measured from the old colon.
        const int colon = p.colon;
        std::string record = "untouched";
        const PositionReport r = parse_position_report(p, kReceipt, record);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(record, pad("QQ2BBB    211200 " + std::string(c.record), 80));
        EXPECT_EQ(r.stamp, c.stamp);
        EXPECT_EQ(r.comment_start, colon + c.comment);
        EXPECT_EQ(p.colon, c.colon_moved_to == 0 ? colon : colon + c.colon_moved_to);
        EXPECT_EQ(r.weather, c.weather);
        EXPECT_FALSE(r.grid);
    }
}

// The fields fail for different reasons: a bad hemisphere letter, a wrong separator, a stamp with
// nothing after it, an empty field, and a bracketed square that gives no position.
TEST(PositionReportDecoder, FieldsWithoutAPositionGiveNoRecord) {
    for (const char* f : {"@092345/3859.11N/07629.11X>",
                          "@092345/3859.11N|07629.11W>", "@092345", "", "[ZZ99] x"}) {
        PacketLine p = accepted_packet(kHead + f);
        const std::string line = p.line;
        std::string record = "untouched";
        const PositionReport r = parse_position_report(p, kReceipt, record);
        EXPECT_FALSE(r.found) << f;
        EXPECT_EQ(record, "untouched") << f;  // the store buffer keeps what it held
        if (!r.grid) {
            EXPECT_EQ(p.line, line) << f;  // only a grid square upper-cases the line
        }
    }
}

TEST(PositionReportDecoder, AnEqualsReportIsUntimedAndKeepsItsWholeTextForTheHeardList) {
    PacketLine p = accepted_packet(kHead + "=3859.11N/07629.11W-Home");
    std::string record;
    const PositionReport r = parse_position_report(p, kReceipt, record);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.equals);
    EXPECT_EQ(mid(record, 18, 27), "!******/3859.11N/07629.11W-");
}

TEST(PositionReportDecoder, AGridSquareBecomesARecordAndNamesItsLocator) {
    PacketLine p = accepted_packet(kHead + "[fn31pr] hello");
    std::string record;
    const PositionReport r = parse_position_report(p, kReceipt, record);
    ASSERT_TRUE(r.found);
    EXPECT_TRUE(r.grid && r.grid_ok);
    EXPECT_EQ(r.morse, "FN31");
    // The bracketed six-character square is as wide as a stamp and takes columns 18 to 25, so the
    // computed position keeps its usual place. The symbol becomes '?' and the blank before the
    // comment is dropped.
    EXPECT_EQ(mid(record, 1, 25), "QQ2BBB    211200 [FN31PR]");
    EXPECT_EQ(at(record, 44), '?');
    EXPECT_EQ(rtrim(mid(record, 45)), "HELLO");
    EXPECT_EQ(mid(p.line, p.colon + 1), "[FN31PR] HELLO");
}

TEST(RawWeatherDecoder, OnlyAKnownWeatherStationGetsARecord) {
    const PacketLine p = accepted_packet(kHead + "*32A0400000010");
    // The raw report carries no position, so the one in the station's existing record is reused.
    // The '_' in column 44 marks that record as a weather station; with '>' there, or with no
    // record, the result is empty.
    const std::string station = pad("QQ2BBB    210900 !******/3900.00N/07630.00W_090/005/T072", 80);
    const std::string rec = received_raw_record(p, station, "211230 ", "@211230/");
    EXPECT_EQ(mid(rec, 1, 25), "QQ2BBB    211230 @211230/");
    EXPECT_EQ(mid(rec, 26, 18), "3900.00N/07630.00W");
    EXPECT_EQ(rtrim(mid(rec, 44)), "_067/042/T-52/r0016/U-II(remote)");
    std::string other = station;
    set_mid(other, 44, ">");
    EXPECT_EQ(received_raw_record(p, other, "211230 ", "@211230/"), "");
    EXPECT_EQ(received_raw_record(p, "", "211230 ", "@211230/"), "");
}

TEST(WeatherAlarmDecoder, LimitsApplyWithinTheAlarmRangeOnly) {
    Settings s;
    s.wx_range = 60;
    s.wx_high = 100;
    s.wx_low = 0;
    MapState m;
    m.centre_lat = 39;
    m.centre_lon = 76.5;
    const std::string hot = pad(std::string(25, ' ') + "3900.00N/07630.00W_090/005/T120", 80);
    // Centre and station coincide here, so the distance is zero and 120 exceeds the high limit of
    // 100. Moving the centre two degrees north puts the station well past the range of 60, and the
    // result falls to 0.
    EXPECT_EQ(weather_alarm_test(s, m, hot), 12);
    m.centre_lat = 41;
    EXPECT_EQ(weather_alarm_test(s, m, hot), 0);
}

// The object's name, padded to ten columns, replaces the source call, so src_end becomes 10
// whatever the sender's length. The sender survives as "<BBB>", taken from QQ2BBB. A refused line
// must come back unchanged, since other decoders may still read it.
TEST(ObjectReportDecoder, RewritesTheLineUnderTheObjectsName) {
    PacketLine p = accepted_packet(kHead + "ACCIDENT *092345/3859.11N/07629.11W>Car fire");
    ASSERT_TRUE(rewrite_object_report(p));
    EXPECT_EQ(p.call_key, "ACCIDENT  ");
    EXPECT_EQ(left(p.line, p.colon), "ACCIDENT  >QEVA,RELAY*:");
    EXPECT_EQ(mid(p.line, p.colon + 59, 5), "<BBB>");
    EXPECT_EQ(p.src_end, 10);

    PacketLine q = accepted_packet(kHead + "ACCIDENT *092345/3859.11N\\07629.11W>Car fire");
    const std::string line = q.line;
    EXPECT_FALSE(rewrite_object_report(q));  // the alternate table is no object
    EXPECT_EQ(q.line, line);
}

TEST(HeardTextDecoder, TheSameTextIsRecognisedAsTheRecordHoldsIt) {
    std::string heard(120, ' ');
    write_heard_text(heard, "QQ2BBB-9", kReceipt, "beacon text   ");
    EXPECT_EQ(rtrim(heard), "QQ2BBB-9  211200 beacon text");
    const int colon = 19;  // "QQ2BBB>QEVA,RELAY*:" is 19 characters
    // The third argument is the line's last column, here the colon plus the 14 characters of the
    // text. Trailing blanks count in it but do not make the text differ.
    EXPECT_TRUE(same_heard_text(heard, "beacon text   ", colon + 14, colon));
    EXPECT_FALSE(same_heard_text(heard, "beacon text 2", colon + 13, colon));
    // A text longer than the record's columns compares as the record cuts it.
    const std::string longest(105, 'x');
    write_heard_text(heard, "QQ2BBB", kReceipt, longest);
    // The text starts at column 18 of a 120-column record, which leaves 103 columns. Two of the
    // 105 characters are lost on writing, and the comparison must allow for that or a long beacon
    // would look new each time.
    EXPECT_TRUE(same_heard_text(heard, longest, colon + 105, colon));
}

TEST(SymbolTableDecoder, OnlyAWholeTablePacketReplacesTheTable) {
    // The table is what follows '<', with its closing '#' included. Dropping that one character,
    // or sending 2 for 1 in the prefix, gives an empty result.
    EXPECT_EQ(symbol_table_packet(accepted_packet(kHead + "!QEVA1<->vjkfsuy'ORTXWb#")), "->vjkfsuy'ORTXWb#");
    EXPECT_EQ(symbol_table_packet(accepted_packet(kHead + "!QEVA1<->vjkfsuy'ORTXWb")), "");
    EXPECT_EQ(symbol_table_packet(accepted_packet(kHead + "!QEVA2<->vjkfsuy'ORTXWb#")), "");
}

}  // namespace
}  // namespace qeva::test
