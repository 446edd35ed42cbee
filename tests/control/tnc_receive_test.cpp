/*
 * Checks what becomes of text arriving from the TNC: how it is cut into lines, how each header is
 * judged, and what then reaches the tables, the VIEW ring and the screen. Most tests queue lines
 * in the fake port and run tnc_receive once, then read the results out of the station state and
 * the drawn rows. The header tests skip the port and hand a PacketLine straight to header_parse,
 * which leaves its verdict partly in that line and partly in st.tnc. Time and keys are simulated,
 * so anything the code waits for must be queued before the call that waits.
 */
#include "control/tnc_receive.h"

#include <gtest/gtest.h>

#include "core/station_ops.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

// Index 0 of the station and heard tables is the own station and -1 means not found, so tests for
// another station ask for an index above 0.
class TncReceiveTest : public TncTest {
protected:
    void SetUp() override {
        TncTest::SetUp();
        // A fatal failure here makes googletest skip the test body, so no test runs on a port that
        // did not open.
        ASSERT_TRUE(open_tnc_port(st, pf));
        // Starts on a screen other than VIEW, where a received line shows on the bottom row; the
        // VIEW tests switch over with view_screen.
        st.screen_name = "MAP";
    }
    // The lines arrive from the TNC and the receive loop runs once.
    void receive(std::initializer_list<std::string> lines) {
        // All the lines are waiting before the loop runs, so a test with several lines also relies
        // on one tnc_receive call working through them all.
        for (const std::string& l : lines) tnc().push(l + "\r\n");
        tnc_receive(st, pf);
    }
    int station(const std::string& call) { return find_station(st, pad(call, 10)); }
    int heard(const std::string& call) { return find_heard(st, pad(call, 10)); }
    std::string bottom() { return row(st.loop.screen_rows); }
};

TEST_F(TncReceiveTest, ReadLineTakesTheTextBeforeTheCarriageReturn) {
    // The line feed in front is what remains of an earlier CR LF pair and must not become part of
    // the next line. The second line has no carriage return, so only the time limit can end it.
    tnc().push("\nQQ2BBB>QEVA:one\r\nQQ3CCC>QE");
    EXPECT_EQ(read_tnc_line(st, pf, 1), "QQ2BBB>QEVA:one");
    EXPECT_EQ(read_tnc_line(st, pf, 1), "QQ3CCC>QE") << "the limit passed: what has come";
    // Text handed out at the time limit is not kept as well, or it would come back in front of the
    // next line.
    EXPECT_EQ(st.tnc.receive_buffer, "");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, \x02A
    // would be read as the single character 2A.
    tnc().push("\n\x02" "ARNAV\r");
    EXPECT_EQ(read_tnc_line(st, pf, 1), "\x02" "ARNAV") << "character 2 stays";
}

// A port that never sends a carriage return (a wrong baud rate, a binary stream) must not
// collect its input: it is cut into lines of the longest length a TNC monitors.
TEST_F(TncReceiveTest, InputWithoutACarriageReturnIsCutIntoBoundedLines) {
    const std::string chunk(64 * 1024, 'x');
    for (int i = 0; i < 32; ++i) tnc().push(chunk);  // 2 MB, no carriage return
    // The leading carriage return ends the last run of x, so the packet begins a line of its own.
    tnc().push("\rQQ2BBB>QEVA:!3859.11N/07629.11W-home\r");
    // The bound on passes turns a loop that stops consuming input into a failed check below
    // instead of a hang.
    for (int pass = 0; pass < 100 && tnc_waiting(st) > 0; ++pass) {
        tnc_receive(st, pf);
        EXPECT_LE(st.tnc.receive_buffer.size(), kMaxTncLine);
        for (const std::string& slot : st.tnc.view) ASSERT_LE(slot.size(), kMaxTncLine);
    }
    EXPECT_EQ(tnc_waiting(st), 0);
    // An empty port does not mean an empty receive_buffer; one more pass deals with a line that
    // may still be held there.
    tnc_receive(st, pf);
    EXPECT_GT(station("QQ2BBB"), 0) << "the station after the flood is still heard";
}

TEST_F(TncReceiveTest, ReadLineWaitsNoLongerThanItsLimit) {
    // Measured as a difference, so time used while SetUp opened the port does not count.
    const double t0 = fake.clock.elapsed();
    EXPECT_EQ(read_tnc_line(st, pf, 1), "");
    EXPECT_NEAR(fake.clock.elapsed() - t0, 1.0, 0.06);
}

struct HeaderCase {
    const char* line;
    const char* disposition;
    // Not a plain yes or no: besides 0 and 1 the cases expect 99, for destination S32U6T with a
    // text that begins with character 1C.
    int accept;
};

// Each case gets its own fixture, so a disposition left by one line cannot satisfy the check of
// the next.
class HeaderParseTest : public TncReceiveTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderParseTest, DispositionAndAcceptance) {
    PacketLine p;
    p.line = GetParam().line;
    header_parse(st, pf, p);
    EXPECT_EQ(st.tnc.disposition, GetParam().disposition) << p.line;
    EXPECT_EQ(p.accept, GetParam().accept) << p.line;
}

// The cases sit in pairs on either side of a limit. A source of three or nine characters passes,
// two or ten does not; a text of "abc" passes where "ab" is refused. The two DGPS texts are both
// 20 characters long and differ only in the last one, a point or a digit. A source with a control
// character is refused even when its text is addressed to the own call.
INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderParseTest,
    testing::Values(HeaderCase{"QQ>QEVA:!3901.00N/07631.00W-two character source", "No>:", 0},
                    HeaderCase{"QQ2BBBBB10>QEVA:>ten character source", "No>:", 0},
                    HeaderCase{"QQ2>QEVA:>three", "QEV", 1},
                    HeaderCase{"QQ2BBBB-9>QEVA:>nine", "QEV", 1},
                    HeaderCase{"no header at all", "No>:", 0},
                    HeaderCase{"QQ2BB:>QEVA hello", "Hdr?", 0},       // ":" only at column 6
                    HeaderCase{"QQ2BBB>QEVA:ab", "Hdr?", 0},          // ":" in the last 3
                    HeaderCase{"QQ2BBB>QEVA:abc", "QEV", 1},
                    HeaderCase{"QQ2BBB>XYZ,RELAY*:>hello", "To?", 0},
                    HeaderCase{"QQ2BBB>QEVA,RELAY*:>hello", "QEV", 1},
                    HeaderCase{"QQ2BBB>BEACON:>hello", "QEV", 1},
                    HeaderCase{"QQ2BBB>ID:QQ2BBB/R RELAY/D", "QEV", 1},
                    HeaderCase{"QQ2BBB*>CQ:>hello", "QEV", 1},
                    HeaderCase{"QQ2BBB>S32U6T:\x1c" "abcdef", "QEV", 99},
                    HeaderCase{"QQ2BBB>S32U6T:\x1c" "abcdef*rest", "QEV", 99},
                    HeaderCase{"QQ2BBB>DGPS:0123456789012345678.", "QEV", 1},
                    HeaderCase{"QQ2BBB>DGPS:01234567890123456789", "To?", 0},
                    // A byte that is no part of a call, in the source or in the path.
                    HeaderCase{"Q\x03RESET>QEVA:QQ0OWN   :hello{1", "Hdr?", 0},
                    HeaderCase{"QQ2BBB>QE\x13VA:>hello", "Hdr?", 0},
                    HeaderCase{"QQ2BBB>QEVA,RE LAY*:>hello", "Hdr?", 0},
                    HeaderCase{"QQ2BBB>QEVA,RELAY\xff:>hello", "Hdr?", 0},
                    HeaderCase{"QQ2>BB>QEVA:>an arrow in the path", "Hdr?", 0},
                    HeaderCase{"QQ2BBB-12>QEVA,WIDE2-2,qq3ccc*:>hello", "QEV", 1}));

// Columns count from 1: the source with its asterisk fills 1 to 9, the arrow is at 10 and the
// colon at 22. The asterisk counts in src_end but is left out of the ten-column call key.
TEST_F(TncReceiveTest, HeaderValuesForTheDecoders) {
    PacketLine p;
    p.line = "QQ2BBB-7*>QEVA,RELAY*:>hello";
    header_parse(st, pf, p);
    EXPECT_EQ(p.call_key, "QQ2BBB-7  ");
    EXPECT_EQ(p.src_end, 9);
    EXPECT_EQ(p.colon, 22);
    EXPECT_EQ(p.dest2, "QE");
}

// The arrows are at columns 7, 14 and 19. The call key ends at the first, while src_end is 18, the
// column before the last. The ">" at column 25 lies after the colon and belongs to the text, so it
// must not be taken for the last arrow.
TEST_F(TncReceiveTest, AeaHeaderTakesTheDestinationAfterTheLastArrow) {
    st.settings.aea = -1;
    PacketLine p;
    p.line = "QQ2BBB>RELAY*>WIDE>QEVA:>hello";
    header_parse(st, pf, p);
    EXPECT_EQ(p.accept, 1);
    EXPECT_EQ(p.call_key, "QQ2BBB    ");
    EXPECT_EQ(p.dest2, "QE");
    EXPECT_EQ(p.src_end, 18);
}

TEST_F(TncReceiveTest, OtherPacketsSettingAcceptsEveryDestination) {
    // The header cases above refuse this same destination with "To?" under the default setting.
    st.settings.network_only = 0;
    PacketLine p;
    p.line = "QQ2BBB>XYZ:>hello";
    header_parse(st, pf, p);
    EXPECT_EQ(p.accept, 1);
}

// An ordinary packet to QEVA is refused in this mode. The third line has the same destination but
// passes because its text is an acknowledgement: a nine-column addressee, a colon and "ack".
TEST_F(TncReceiveTest, SpecialEventModeAcceptsSpclAndAcknowledgementsOnly) {
    st.settings.special_event = true;
    for (auto [line, accept] : std::initializer_list<std::pair<const char*, int>>{
             {"QQ2BBB>QEVA:>hello", 0},
             {"QQ2BBB>SPCL:>hello", 1},
             {"QQ2BBB>QEVA:QQ0OWN-9 :ack12", 1}}) {
        PacketLine p;
        p.line = line;
        header_parse(st, pf, p);
        EXPECT_EQ(p.accept, accept) << line;
    }
}

TEST_F(TncReceiveTest, OwnPacketDigipeatedIsNeverStored) {
    // Moves the clock on first, so the recorded time can be told from the unset value 0.
    fake.clock.advance(100);
    receive({"QQ0OWN-9>QEVA,RELAY*:@211200/3859.11N/07629.11W-Home"});
    EXPECT_EQ(st.tnc.disposition, "My:");
    EXPECT_NEAR(st.tnc.own_digipeat_time, fake.clock.now(), 1.5);
    EXPECT_GT(st.tnc.own_digipeat_time, 0);
    EXPECT_EQ(st.tables.count, 0);
    EXPECT_EQ(heard("QQ0OWN-9"), 0) << "only the own slot";
    EXPECT_EQ(tones(800), 0);
}

TEST_F(TncReceiveTest, OwnPacketDigipeatedInGridSquareModeCongratulates) {
    st.settings.grid_square = true;
    receive({"QQ0OWN-9>QEVA,RELAY*:[FM18lw]Home"});
    EXPECT_EQ(st.tnc.disposition, "My:");
    EXPECT_NE(row(st.loop.screen_rows - 2).find("CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!"),
              std::string::npos);
    // Five tones at each of the two pitches; without grid square mode the previous test expects no
    // 800 tone at all.
    EXPECT_EQ(tones(800), 5);
    EXPECT_EQ(tones(1600), 5);
    EXPECT_EQ(st.tables.count, 0);
}

// The same source call ends as "My:" in the tests above, where the mode is left at its default.
TEST_F(TncReceiveTest, OwnCallInMasterModeIsAnOrdinaryPacket) {
    st.mode = 1;
    PacketLine p;
    p.line = "QQ0OWN-9>QEVA,RELAY*:>hello";
    header_parse(st, pf, p);
    EXPECT_EQ(st.tnc.disposition, "QEV");
}

TEST_F(TncReceiveTest, APositionReportIsStoredWithItsHeardEntry) {
    receive({"QQ2BBB>QEVA,RELAY*:@092345/3859.11N/07629.11W>090/045/comment"});
    const int i = station("QQ2BBB");
    ASSERT_GT(i, 0);
    // The receipt time 211200 in columns 11 to 16 is the station's own clock, while 092345 after
    // the "@" is the sender's stamp and is kept as it came.
    EXPECT_EQ(st.tables.stations[i],
              pad("QQ2BBB    211200 @092345/3859.11N/07629.11W>090/045/comment", 80));
    const int h = heard("QQ2BBB");
    ASSERT_GT(h, 0);
    // The first column of a path is blank for a line that came through a digipeater, here RELAY*,
    // and "*" for one with no digipeater, as in the next test.
    EXPECT_EQ(rtrim(st.tables.paths[h]), " QQ2BBB>QEVA,RELAY*:");
    EXPECT_EQ(st.tnc.packet_counter, 1);
    EXPECT_GT(st.loop.last_tnc_data, 0);
}

// Left in place, the prompt would make the source "cmd:QQ2BBB", ten characters, one more than a
// header may have.
TEST_F(TncReceiveTest, APromptGluedToTheFrontIsRemoved) {
    receive({"cmd:QQ2BBB>QEVA:!3859.11N/07629.11W-home"});
    EXPECT_GT(station("QQ2BBB"), 0);
    EXPECT_EQ(rtrim(st.tables.paths[heard("QQ2BBB")]), "*QQ2BBB>QEVA:");
}

// Three reasons for refusal: a foreign destination, no header, and a good header on a line of 12 +
// 120 = 132 characters. The disposition is that of the last line, and packet_counter counts
// refused lines too.
TEST_F(TncReceiveTest, RejectedLinesLeaveTheTablesAlone) {
    receive({"QQ2BBB>XYZ:!3859.11N/07629.11W-home", "no header here at all",
             "QQ3CCC>QEVA:" + std::string(120, 'x')});
    EXPECT_EQ(st.tnc.disposition, "Long");
    EXPECT_EQ(st.tables.count, 0);
    EXPECT_EQ(st.tables.heard_count, 0);
    EXPECT_EQ(st.tnc.packet_counter, 3);
}

TEST_F(TncReceiveTest, TheFourteenthLineOverwritesTheOldestViewSlot) {
    std::initializer_list<std::string> none{};
    (void)none;
    for (int i = 1; i <= 14; ++i) tnc().push("line " + std::to_string(i) + "\r");
    tnc_receive(st, pf);
    EXPECT_EQ(st.tnc.view[0], "line 14");
    EXPECT_EQ(view_ring_line(st, 0), "line 2");
    EXPECT_EQ(view_ring_line(st, 12), "line 14");

    view_screen(st, pf, true);
    EXPECT_EQ(st.screen_name, "VIEW");
    EXPECT_EQ(rtrim(row(1)), " *** LAST 12 packets in VIEW BUFFER:");
    EXPECT_EQ(rtrim(row(2)), " line 2");
    EXPECT_EQ(rtrim(row(14)), " line 14");
    EXPECT_NE(bottom().find(" VIEW MODE!  Colors show results of QEVA parsing."),
              std::string::npos);
}

// The newest line is always drawn two rows above the bottom and pushes the earlier ones up.
TEST_F(TncReceiveTest, OnTheViewScreenNewLinesScrollIn) {
    view_screen(st, pf, false);
    receive({"QQ2BBB>QEVA:>first", "QQ2BBB>QEVA:>second"});
    const int r = st.loop.screen_rows;
    EXPECT_EQ(rtrim(row(r - 2)), " QQ2BBB>QEVA:>second");
    EXPECT_EQ(rtrim(row(r - 3)), " QQ2BBB>QEVA:>first");
}

// Each line on the VIEW screen shows in the colour of what became of it, as it scrolls in and
// when the V key lists the ring.
TEST_F(TncReceiveTest, ViewLinesAreColouredByTheirResult) {
    // The own call is compared with its suffix, so entry 0 is changed to match the plain QQ0OWN
    // sent below.
    st.tables.stations[0] = pad("QQ0OWN", 80);
    view_screen(st, pf, false);
    receive({"QQ2BBB>QEVA:!3859.11N/07629.11W-home",              // a stored position
             "QQ2BBB>QEVA:ACCIDENT *092345/3859.11N/07629.11W>x",   // an object
             "QQ0OWN>QEVA,RELAY*:>back again",                      // the own packet
             "QQ2BBB>XYZ:not for the network",                      // rejected
             "QQ2BBB>QEVA:>just a beacon text"});                   // anything else
    const int r = st.loop.screen_rows;
    // In the order the lines were sent. The newest is on row r - 2, so the five fill rows r - 6 to
    // r - 2; column 3 lies inside the text, which starts at column 2.
    const int want[] = {10, 13, 14, 12, 15};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fake.screen.text_colour_at(fake.screen.draw_page(), r - 6 + i, 3), want[i]) << i;
    // The list puts 13 ring lines on rows 2 to 14, oldest first. Only five have come in, so they
    // take the last five rows, 10 to 14.
    view_screen(st, pf, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fake.screen.text_colour_at(fake.screen.draw_page(), 10 + i, 3), want[i]) << i;
}

// The disposition alone does not settle the colour. "New:" is 10 when the packet was stored and 15
// when not, and a stored "Pos:" turns from 10 to 13 when a "*" or "_" follows a nine-column name
// at the start of the text.
TEST(ViewResultColour, ByResult) {
    struct Case {
        const char* disposition;
        const char* line;
        bool stored;
        int colour;
    } cases[] = {{"Pos:", "A>QEVA:!3859.11N/07629.11W-", true, 10},
                 {"New:", "A>QEVA:!3859.11N/07629.11W-", true, 10},
                 {"Pos:", "A>QEVA:DRILL    *092345/3859.11N/07629.11W>", true, 13},
                 {"Pos:", "A>QEVA:DRILL    _092345/3859.11N/07629.11W>", true, 13},
                 {"Kld:", "A>QEVA:x", false, 13},  {"Msg:", "A>QEVA:x", false, 11},
                 {"DUPE[2] x", "A>QEVA:x", false, 11}, {"My:", "A>QEVA:x", false, 14},
                 {"Hrd:", "A>XYZ:x", false, 12},  {"No>:", "x", false, 12},
                 {"Hdr?", "x", false, 12},        {"Long", "x", false, 12},
                 {"New:", "A>QEVA:>text", false, 15}, {"QEV:", "A>QEVA:x", false, 15}};
    for (const Case& c : cases)
        EXPECT_EQ(view_result_colour(c.disposition, c.line, c.stored), c.colour)
            << c.disposition << c.line;
}

TEST_F(TncReceiveTest, TrafficLineShowsTheLineAndItsDisposition) {
    receive({"QQ2BBB>QEVA:!3859.11N/07629.11W-home"});
    // The disposition fills columns 2 to 5 and the line follows at column 6 with no gap.
    EXPECT_EQ(bottom().substr(1, 4), st.tnc.disposition);
    EXPECT_EQ(rtrim(bottom().substr(5)), "QQ2BBB>QEVA:!3859.11N/07629.11W-home");
}

TEST_F(TncReceiveTest, ControlCharactersNeverReachTheScreenWithTheFilterOn) {
    // The destination is refused as well, which shows that rejected lines also go through the
    // filter on their way to the traffic line.
    receive({"QQ2BBB>XYZ:bad\x07text here"});
    EXPECT_EQ(rtrim(bottom().substr(5)), "Embedded Ctrl-Chars.  Packet not displayed");
    st.tnc.ctrl_filter = false;
    show_traffic_line(st, pf, 6, "plain text line");
    EXPECT_EQ(rtrim(bottom().substr(5)), "plain text line");
}

TEST_F(TncReceiveTest, TheFilterFindsAControlCharacterAnywhereAndOnlyThose) {
    // Every position of lines of several lengths, among high characters that are no control
    // characters (127 and up, the code page's graphics).
    const std::string fillers = "\x20\x7F\x80\x9F\xA0\xFF" "Az~ ";
    // Lengths just below, at and above eight, and well beyond, so that a search taking several
    // characters at a time must also get its remainder right.
    for (size_t length : {1u, 7u, 8u, 9u, 16u, 23u, 40u}) {
        std::string plain;
        for (size_t i = 0; i < length; ++i) plain += fillers[i % fillers.size()];
        show_traffic_line(st, pf, 6, plain);
        // Compared without trimming, because some of the lines end in a blank; the line of length
        // 1 is nothing else.
        EXPECT_EQ(bottom().substr(5, length), plain) << length;
        for (size_t at = 0; at < length; ++at) {
            // The two ends of the control range and one inside it. Character 0 must count as a
            // character and not as the end of the text; 1F is the last one refused, since the
            // blank after it is among the fillers.
            for (char control : {'\x00', '\x01', '\x1F'}) {
                std::string bad = plain;
                bad[at] = control;
                show_traffic_line(st, pf, 6, bad);
                EXPECT_EQ(rtrim(bottom().substr(5)), "Embedded Ctrl-Chars.  Packet not displayed")
                    << length << " at " << at;
            }
        }
    }
}

TEST_F(TncReceiveTest, TrafficLineStaysOffWithAHookedStationOrWithoutDtr) {
    st.tables.hooked = 1;
    show_traffic_line(st, pf, 6, "hooked: not shown");
    EXPECT_EQ(rtrim(bottom()), "");
    st.tables.hooked = -1;
    // Dropping the control lines turns the port away from the TNC, and then even a line that comes
    // in is not shown.
    tnc().set_modem_control(0);
    receive({"QQ2BBB>XYZ:>GPS side of the switch"});
    EXPECT_EQ(rtrim(bottom()), "");
}

TEST_F(TncReceiveTest, AConnectionNoticeOpensTheTerminal) {
    // Queued before the notice because the terminal runs inside tnc_receive; this is the key that
    // lets it return.
    fake.keyboard.push("\x1b");
    receive({"*** CONNECTED to QQ3CCC"});
    const std::string s = sent();
    EXPECT_NE(s.find("^FLOW on|BK off|Echo ON|K|"), std::string::npos) << s;
    // The commands sent on leaving the terminal, which put the TNC back into the state the receive
    // loop works with.
    EXPECT_NE(s.find("^Echo OFF|FLOW off|MCON off|D|CONV|"), std::string::npos) << s;
    EXPECT_EQ(tones(200), 3);
    EXPECT_EQ(st.tables.heard_count, 0);
    EXPECT_NE(bottom().find("QEVA HAS RESUMED PROCESSING..."), std::string::npos);
}

}  // namespace
}  // namespace qeva::test
