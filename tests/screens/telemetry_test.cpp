// The telemetry page: defaults, definition messages from the mail ring and the own outgoing
// lines (the newest wins), scaling, bit labels and the newest 16 reports.
#include "screens/telemetry.h"

#include <gtest/gtest.h>

#include "core/station.h"
#include "support/fake_platform.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// Fills the two sources the page reads, the beacon log and the mail ring, directly in the station,
// then compares the drawn rows by column.
class Telemetry : public testing::Test {
protected:
    FakePlatform fake{"qeva-telemetry"};
    Station st;
    int mails = 0;

    // A report as the beacon log holds it: call, DDHHMM, blank, then the information field.
    void report(int serial, const std::string& readings, const std::string& bits) {
        // The serial number doubles as the minute, taken modulo 60 so that it stays a two-digit
        // minute: report 5 is stamped 211205 and the page shows 1205.
        const std::string rec = pad("QQ4TLM", 10) + "2112" + zero_pad(serial % 60, 2) + " T#" +
                                zero_pad(serial, 3) + "," + readings + "," + bits;
        // Slots count from 1, so the new count is also the index. The count is kept as a float,
        // hence the casts on both sides.
        const int n = static_cast<int>(st.tables.beacon_log_count) + 1;
        st.tables.beacon_log[static_cast<size_t>(n)] = pad(rec, kBeaconLogRecord);
        st.tables.beacon_log_count = static_cast<float>(n);
    }
    void mail(const std::string& text) {
        ++mails;
        // Steps through slots 1 to kMailSlots and wraps back to 1; slot 0 is not used.
        st.messages.mail_newest = (st.messages.mail_newest % kMailSlots) + 1;
        st.messages.mail[static_cast<size_t>(st.messages.mail_newest)] =
            pad("QQ4TLM>TLM :" + text, kMailLine);
    }
    std::string row(int r) { return rtrim(fake.screen.text_row(0, r)); }
};

// The position counts from 1 and moves past each comma. "{" ends the list, so the message number
// never becomes part of a field. At the last field the same text is returned again, and a position
// behind the end gives an empty field.
TEST(NextListField, FieldsLastFieldAgainAndMessageNumber) {
    const std::string list = "a,bb,c{3";
    int pos = 1;
    EXPECT_EQ(next_list_field(list, pos), "a");
    EXPECT_EQ(next_list_field(list, pos), "bb");
    EXPECT_EQ(next_list_field(list, pos), "c");
    EXPECT_EQ(next_list_field(list, pos), "c");
    int p2 = 1;
    const std::string plain = "x";
    EXPECT_EQ(next_list_field(plain, p2), "x");
    int p3 = 5;
    EXPECT_EQ(next_list_field(plain, p3), "");
}

TEST_F(Telemetry, DefaultsShowReadingsAsReceived) {
    report(5, "199,000,255,073", "10101");
    telemetry_page(st, fake.pf, true);
    EXPECT_EQ(st.screen_name, "TLM");
    EXPECT_EQ(mid(row(2), 3, 33), " QEVA TELEMETRY FOR DEFAULT TITLE");
    EXPECT_EQ(left(row(4), 27), "SER TIME Analog1  Analog2  ");
    EXPECT_EQ(left(row(7), 8), "005 1205");
    EXPECT_EQ(mid(row(7), 9, 9), "  199    ");  // " " + the number text
    EXPECT_EQ(mid(row(7), 18, 9), "  0      ");
    // Bits: "1" under sense 1 is the label "on"; "0" shows dots cut to the width.
    EXPECT_EQ(mid(row(7), 49, 7), "on     ");
    EXPECT_EQ(mid(row(7), 56, 7), "...    ");
}

TEST_F(Telemetry, DefinitionsScaleAndNameTheChannels) {
    mail("PARM.Battery,Temp,Air{4");
    // Three factors for each channel, for the square, the reading and the constant. 0,2,5 turns
    // reading 010 into 2 x 10 + 5 = 25, and the fifth set 1,0,0 leaves just the square.
    mail("EQNS.0,2,5,0,1,0,0,1,0,0,1,0,1,0,0");
    // The five digits give the sense of each bit, and the text up to "{" becomes the page title.
    mail("BITS.01111,Weather mast{7");
    report(1, "010,020,030,004", "00000");
    telemetry_page(st, fake.pf, true);
    EXPECT_EQ(mid(row(2), 3, 32), " QEVA TELEMETRY FOR Weather mast");
    EXPECT_EQ(mid(row(4), 10, 25), "Battery  Temp     Air    ");
    EXPECT_EQ(mid(row(4), 35, 7), "Air    ");  // the last name fills the rest
    EXPECT_EQ(mid(row(7), 9, 9), "  25     ");  // 2x + 5
    EXPECT_EQ(mid(row(7), 41, 7), "  16   ");  // channel 5: x^2 of reading 4
    EXPECT_EQ(mid(row(7), 49, 7), "on     ");  // bit 1 "0" under sense 0
}

TEST_F(Telemetry, NewestDefinitionWinsAndOwnLinesComeLast) {
    mail("PARM.Old");
    mail("PARM.New");
    telemetry_page(st, fake.pf, true);
    EXPECT_EQ(mid(row(4), 10, 9), "New      ");
    // Outgoing lines also count from 1. They are looked at after the mail, so the own definition
    // replaces "New" although it sits in another list.
    st.transmit.out_lines[1] = "QQ4TLM   :PARM.Mine{1";
    st.transmit.out_count = 1;
    telemetry_page(st, fake.pf, true);
    EXPECT_EQ(mid(row(4), 10, 9), "Mine     ");
}

TEST_F(Telemetry, NewestSixteenOfTwentyNewestFirst) {
    for (int i = 1; i <= 20; ++i) report(i, "001,002,003,004", "11111");
    telemetry_page(st, fake.pf, true);
    // Reports fill rows 7 to 22, sixteen in all: 020 down to 005. Numbers 1 to 4 drop out and row
    // 23 stays empty.
    EXPECT_EQ(left(row(7), 3), "020");
    EXPECT_EQ(left(row(22), 3), "005");
    EXPECT_EQ(row(23), "");
}

// Lists without values, lists with more commas than channels, and reports without a usable serial
// number. Nothing on the screen is compared; the test passes if both calls return.
TEST_F(Telemetry, OddReportsAndListsNeverCrash) {
    mail("EQNS.");
    mail("BITS.{");
    mail("UNIT.,,,,,,,,,,,,,,,,,,,,,,");
    const std::string raws[] = {"T#", "T#1234567", "T#abc,", std::string(200, ',')};
    for (const std::string& r : raws) {
        const int n = static_cast<int>(st.tables.beacon_log_count) + 1;
        st.tables.beacon_log[static_cast<size_t>(n)] = pad("QQ4TLM    211200 " + r, kBeaconLogRecord);
        st.tables.beacon_log_count = static_cast<float>(n);
    }
    telemetry_page(st, fake.pf, true);
    telemetry_page(st, fake.pf, false);
    SUCCEED();
}

}  // namespace
}  // namespace qeva::test
