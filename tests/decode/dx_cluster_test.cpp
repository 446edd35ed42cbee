// DX-cluster lines: spots placed by locator, by prefix or call area, or not at all; the band
// filter, duplicates, location answers, cluster users and the mail list.
#include "decode/dx_cluster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/degrees.h"
#include "decode/dx_mail_list.h"
#include "decode/mail_list_test.h"
#include "decode/prefix_lookup.h"
#include "decode/decode_fixture.h"
#include "screens/dx_screens.h"
#include "support/multimon.h"

namespace qeva::test {
namespace {

// The destination in this header, QQ2USR, is the call that DestinationBecomesAClusterUser later
// looks up in the heard list.
const std::string kNode = "QQ1AB>QQ2USR:";
// The fields sit in fixed columns: the frequency ends at column 24, the call starts at 27, the
// comment at 40 and the time at 71.
const std::string kFn31Spot =
    "DX de QQ1AB:     14025.0  QQ9ZZZ       FN31 hello                     1234Z";

// Builds a spot in the same columns as kFn31Spot. The frequency is right-aligned in 12 columns, so
// "7025.0" and "144200.0" both end at column 24. It must not be longer than 12 characters, or the
// count of blanks goes negative.
std::string spot(const std::string& freq, const std::string& call, const std::string& comment) {
    return "DX de QQ1AB:" + pad(std::string(12 - length(freq), ' ') + freq, 14) + pad(call, 13) +
           pad(comment, 31) + "1234Z";
}

// A mail-list line: number, size and addressee to column 22, the sender from 25, the date's "-"
// in column 37.
std::string mail_line(const std::string& head, const std::string& from, const std::string& rest) {
    // The padded head and two blanks fill columns 1 to 24 and the sender takes 25 to 34, which
    // puts the "-" of "21-Dec" in column 37.
    return pad(head, 22) + "  " + pad(from, 10) + "21-Dec " + rest;
}

class DxCluster : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        st.settings.dx_cluster = -1;
        st.settings.network_only = 0;
        std::filesystem::create_directories(fake.dir / "SYSTEM");
        std::ofstream f(fake.dir / "SYSTEM" / "dxcalls.dat");
        // Each line is prefix, latitude, longitude, with west positive, so DL has -10. The "#" and
        // "*" entries hold call areas for K and VE calls, ZZZ has no position, and END closes the
        // table.
        f << "#1,43,71\r\n#2,41,74\r\n#6,36,120\r\n*3,44,79\r\nDL,51,-10\r\nEA,40,4\r\n"
             "EA6,39,-3\r\nEA7,40,4\r\nK,38,97\r\nKH6,21,158\r\nKH7,38,97\r\nVE,50,100\r\n"
             "ZZZ,0,0\r\nEND,0,0\r\n";
    }
    // A call that is not in the table gives "(none)", so a failed lookup shows up as a text
    // mismatch and not as an index of -1.
    std::string record(const std::string& call) {
        const int i = station_index(call);
        return i < 0 ? std::string("(none)") : st.tables.stations[i];
    }
    // A spot placed by call may lie up to two degrees of latitude and three of longitude from its
    // table entry. The extra hundredth takes up float rounding.
    void expect_near(const std::string& call, float lat, float lon) {
        const RecordPosition p = text_to_degrees(record(call));
        EXPECT_LE(std::fabs(p.lat - lat), 2.01) << record(call);
        EXPECT_LE(std::fabs(p.lon - lon), 3.01) << record(call);
    }
};

TEST_F(DxCluster, GridLocatorSpotIsPlacedInItsSquare) {
    receive(kNode + kFn31Spot);
    const std::string r = record("QQ9ZZZ");
    EXPECT_EQ(mid(r, 18, 8), "[FN31] /");
    EXPECT_EQ(at(r, 44), 'q');
    // The record's text from column 45 is the spot from column 40 on: locator, comment and time,
    // 36 characters.
    EXPECT_EQ(rtrim(mid(r, 45)), rtrim(mid(kFn31Spot, 40, 36)));
    const RecordPosition p = text_to_degrees(r);
    EXPECT_GE(p.lat, 41);
    EXPECT_LT(p.lat, 42);
    EXPECT_GT(p.lon, 71);   // FN31: 72-74 degrees west, spread by the call
    EXPECT_LE(p.lon, 75);
    EXPECT_EQ(st.tables.beacon_log_count, 1);
    EXPECT_EQ(rtrim(st.tables.beacon_log[1]), rtrim(kFn31Spot));
}

TEST_F(DxCluster, CallAreasAndPrefixesPlaceTheSpotByCall) {
    // The most specific entry has to win. K2ABC takes #2 (41/74) and not the general K (38/97),
    // while KH6ZZ takes its own KH6 entry (21/158) and not area #6 (36/120). VA3DX shares *3 with
    // VE3DX.
    struct Case {
        const char* call;
        float lat, lon;
    } cases[] = {
        {"K2ABC", 41, 74},  {"W6XYZ", 36, 120}, {"AA1AA", 43, 71},  {"VE3DX", 44, 79},
        {"VA3DX", 44, 79},  {"KH6ZZ", 21, 158}, {"DL1ABC", 51, -10}, {"EA7XX", 40, 4},
        {"EA6YY", 39, -3},
    };
    for (const Case& c : cases) {
        receive(kNode + spot("14025.0", c.call, "cq"));
        EXPECT_EQ(mid(record(c.call), 18, 8), "*ByCall/") << c.call;
        EXPECT_EQ(at(record(c.call), 44), 'c') << c.call;
        // Whole degrees: the minutes read "00" and the hundredths are blank.
        EXPECT_EQ(mid(record(c.call), 28, 5), "00   ") << c.call;
        EXPECT_EQ(mid(record(c.call), 38, 5), "00   ") << c.call;
        expect_near(c.call, c.lat, c.lon);
    }
}

TEST_F(DxCluster, IslandSpotGetsItsSymbol) {
    // With a plain comment EA6YY gets the symbol "c" in the test above. Here the comment names an
    // IOTA island, and column 44 becomes "i".
    receive(kNode + spot("7025.0", "EA6YY", "IOTA EU-004"));
    EXPECT_EQ(at(record("EA6YY"), 44), 'i');
}

TEST_F(DxCluster, SpotWithoutPositionIsListedButMakesNoEntry) {
    const float before = st.tables.count;
    // Both calls fall under the ZZZ entry, whose 0/0 counts as no position. The station count
    // stays as it was, yet both spots reach the log.
    receive(kNode + spot("14025.0", "ZZZ9A", "unknown prefix"));
    receive(kNode + spot("14026.0", "ZZZ1B", "at 0/0"));
    EXPECT_EQ(st.tables.count, before);
    EXPECT_EQ(st.tables.beacon_log_count, 2);
}

TEST_F(DxCluster, BandFilter) {
    st.settings.dx_band_filter = 1;
    receive(kNode + spot("144200.0", "DL1VHF", "es"));
    EXPECT_EQ(station_index("DL1VHF"), -1);
    // The filter keeps a spot out of the station table and off the bottom row, but not out of the
    // log.
    EXPECT_EQ(st.tables.beacon_log_count, 1);
    EXPECT_EQ(fake.screen.text_row(0, 23).find("DL1VHF"), std::string::npos);
    receive(kNode + spot("28025.0", "DL1TEN", "ten"));
    EXPECT_GE(station_index("DL1TEN"), 0);
    // 28 MHz passes under filter 1 and filter 2 alike, so the 14 MHz spot below is what tells them
    // apart. The second ten-metre spot uses a new call, because DL1TEN is already in the table.
    st.settings.dx_band_filter = 2;
    receive(kNode + spot("28026.0", "DL2TEN", "ten"));
    EXPECT_GE(station_index("DL2TEN"), 0);
    receive(kNode + spot("14025.0", "DL1HF", "hf"));
    EXPECT_EQ(station_index("DL1HF"), -1);
}

TEST_F(DxCluster, SameSpotTwiceIsListedOnce) {
    receive(kNode + kFn31Spot);
    receive(kNode + kFn31Spot);
    EXPECT_EQ(st.tables.beacon_log_count, 1);
}

TEST_F(DxCluster, SpotIsPrintedOnItsListRowOnTheAllScreen) {
    st.screen_name = "ALL";
    st.screens.all_offset = 1;  // the list shows log line 1 on row 6
    receive(kNode + kFn31Spot);
    EXPECT_EQ(rtrim(fake.screen.text_row(0, 6)), rtrim(kFn31Spot));
    // Away from the ALL screen there is no list row to print on, and the spot is shown on row 23.
    st.screen_name = "MAP";
    receive(kNode + spot("14025.0", "DL1ABC", "x"));
    EXPECT_NE(fake.screen.text_row(0, 23).find("DL1ABC"), std::string::npos);
}

TEST_F(DxCluster, ThreeCharacterSpotterIsStillASpot) {
    // The short call moves the colon from column 12 to 10, while the frequency and the spotted
    // call keep their columns.
    receive("QQ1AB>QQ2USR:DX de QQ1:       14025.0  DL1ABC       cq");
    EXPECT_GE(station_index("DL1ABC"), 0);
}

TEST_F(DxCluster, LocationAnswerPlacesTheUser) {
    receive(kNode + "User           QQ7LOC  is a user");
    // The location answer carries no call of its own, so the call from the "User" line has to be
    // held until the answer arrives.
    EXPECT_EQ(st.dx.location_request, "QQ7LOC");
    receive(kNode + "Location:      40 01 N 105 15 W");
    const std::string r = record("QQ7LOC");
    EXPECT_EQ(mid(r, 18, 8), "*DXbase/");
    // The answer has whole minutes and no hundredths: "40 01 N" becomes "4001.  N" with two
    // blanks, which keeps the position 18 columns wide.
    EXPECT_EQ(mid(r, 26, 18), "4001.  N/10515.  W");
    EXPECT_EQ(at(r, 44), '?');
    EXPECT_EQ(rtrim(mid(r, 45)), " From Cluster Database");
    // Once the answer is used the request goes back to "xxxx", the value that stands for no call
    // waiting.
    EXPECT_EQ(st.dx.location_request, "xxxx");
}

TEST_F(DxCluster, GarbledLocationAnswerPlacesNothing) {
    for (const char* answer : {"Location:      4X 01 N 105 15 W", "Location:      40 01 Q 105 15 W",
                               "Location:      40 01 N 105 15 ", "Location:"}) {
        // The request is made afresh for every answer, so that a missing entry is due to the
        // garbled text and not to a request already used up.
        receive(kNode + "User           QQ7LOC");
        receive(kNode + answer);
        EXPECT_EQ(station_index("QQ7LOC"), -1) << answer;
    }
}

TEST_F(DxCluster, DestinationBecomesAClusterUser) {
    receive(kNode + kFn31Spot);
    EXPECT_EQ(mid(heard_text("QQ2USR"), 18), "DXcluster user");
}

TEST_F(DxCluster, MailListLinesAreKeptOnceAndSortedDescending) {
    const std::string a = mail_line("   12  1.2K ALL", "QQ1AB", "1234Z Meeting tonight");
    const std::string b = mail_line("   13  0.5K QQ5XYZ", "QQ2CD", "1300Z Re: antenna");
    ASSERT_TRUE(mail_list_line_test(st, pf, a));
    ASSERT_TRUE(mail_list_line_test(st, pf, b));
    // The repeated line is still recognised as mail and returns true, but it does not raise the
    // count.
    ASSERT_TRUE(mail_list_line_test(st, pf, a));
    EXPECT_FALSE(mail_list_line_test(st, pf, "just a line"));
    EXPECT_EQ(st.dx.mail_count, 2);
    sort_mail_list(st);
    // The mail lines are kept in tables.paths from index 1. The numbers are right-aligned at the
    // start of the line, so descending order puts message 13 above 12.
    EXPECT_EQ(rtrim(st.tables.paths[1]), b);
    EXPECT_EQ(rtrim(st.tables.paths[2]), a);
    // A new cluster user does not blank a mail line.
    receive(kNode + kFn31Spot);
    EXPECT_EQ(rtrim(st.tables.paths[1]), b);
}

TEST_F(DxCluster, MailListDropsTheOldestWhenFull) {
    for (int i = 1; i <= 100; ++i)
        mail_list_line_test(st, pf, mail_line("  " + zero_pad(i, 3), "QQ1AB", "1234Z x"));
    // Messages 023 to 100 remain, which is 78 lines. The 22 oldest have dropped off the front, and
    // the newest stands in the last slot used.
    EXPECT_EQ(st.dx.mail_count, kHeardSlots - 2);
    EXPECT_EQ(mid(st.tables.paths[kHeardSlots - 2], 3, 3), "100");
    EXPECT_EQ(mid(st.tables.paths[1], 3, 3), "023");
}

TEST_F(DxCluster, DxHeaderNamesTheFilter) {
    st.settings.dx_band_filter = 1;
    dx_header(st, pf);
    EXPECT_EQ(mid(fake.screen.text_row(0, 2), 3, 40), " ALL DX SPOTS, ANNOUNCEMENTS & WEATHER  ");
    EXPECT_EQ(mid(fake.screen.text_row(0, 2), 60, 17), " HF  spots only! ");
    EXPECT_EQ(left(fake.screen.text_row(0, 4), 17), "DX de SPOTTER    ");
}

TEST_F(DxCluster, PrefixLookupKeepsTheLastRecordNotAfterTheCall) {
    const auto table = parse_prefix_lines({"EA,40,4", "EA6,39,-3", "EA7,40,4", "EB,1,1", "END"});
    // END stops the parse and is not a record itself, so five lines give four entries.
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(find_prefix(table, "EA7AB")->prefix, "EA7");
    EXPECT_EQ(find_prefix(table, "EA6AB")->prefix, "EA6");
    // EA1AB sorts after EA but before EA6, so EA is the last record not after it. A1 sorts before
    // the whole table and finds nothing.
    EXPECT_EQ(find_prefix(table, "EA1AB")->prefix, "EA");
    EXPECT_EQ(find_prefix(table, "A1"), nullptr);
    // Degrees off the globe (or too large for a number) place nothing.
    const auto odd = parse_prefix_lines({"A,1e300,5", "B,45,200", "C,45", "END"});
    // The bad lines stay in the table, but with at least one coordinate zero, which is how a
    // prefix without a position is marked. "C,45" lacks its longitude altogether.
    ASSERT_EQ(odd.size(), 3u);
    for (const auto& r : odd) EXPECT_TRUE(r.lat == 0 || r.lon == 0) << r.prefix;
}

TEST_F(DxCluster, SpotIsAnnouncedWithItsFrequency) {
    // The announcement is checked by decoding the tones with an external program, so the test is
    // skipped where that program is absent.
    if (!have_multimon()) GTEST_SKIP() << "multimon-ng is not installed (scripts/setup adds it)";
    st.settings.morse_announce = true;
    st.settings.morse_freq_announce = -1;
    receive(kNode + spot("14025.0", "DL1ABC", "cq"));
    const std::string text = decode_morse(fake.speaker, fake.dir.string());
    EXPECT_NE(text.find("DL1ABC AT 14025"), std::string::npos) << text;
}

TEST_F(DxCluster, TalkLineGoesToTheMailRing) {
    receive(kNode + "QQ2USR de QQ5EF:  see you on 40 m\a\a");
    const int n = st.messages.mail_newest;
    // The index must be above 0 before it is used below, hence an assertion that ends the test.
    ASSERT_GT(n, 0);
    const std::string& line = st.messages.mail[static_cast<size_t>(n)];
    EXPECT_NE(line.find("see you on 40 m"), std::string::npos) << line;
    EXPECT_EQ(line.find('\a'), std::string::npos) << line;
    EXPECT_EQ(left(line, 6), "QQ5EF>");
}

TEST_F(DxCluster, MissingPrefixFileIsReportedOnce) {
    // The table is read when a spot needs it and not at start, so removing the file here, after
    // SetUp wrote it, is early enough.
    std::filesystem::remove(fake.dir / "SYSTEM" / "dxcalls.dat");
    receive(kNode + spot("14025.0", "DL1ABC", "cq"));
    const int errors = st.loop.error_count;
    EXPECT_GT(errors, 0);
    // A second spot must not try and report the file again, so the error count stays where the
    // first left it.
    receive(kNode + spot("14026.0", "DL2ABC", "cq"));
    EXPECT_EQ(st.loop.error_count, errors);
    EXPECT_EQ(st.tables.beacon_log_count, 2);  // still listed and logged
}

TEST_F(DxCluster, GarbledLinesNeverCrash) {
    // Most of these begin like a known line and then stop short of the columns that the decoder
    // reads. The test asks no particular result, just that each call returns.
    for (const char* info : {"DX de ", "DX de Q", "DX de QQ1AB:     14025.0  ", "User  ", "Locati",
                             "To ALL de QQ1: hi", "DX de QQ1AB:     99999.9  KH6               [[[[ ",
                             "                                             Z  x"}) {
        receive(kNode + info);
    }
    receive(kNode + std::string(200, 'D'));
    SUCCEED();
}

}  // namespace
}  // namespace qeva::test
