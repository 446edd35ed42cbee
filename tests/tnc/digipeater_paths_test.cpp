/*
 * Drives the station's digipeater path commands with queued keystrokes and checks the outcome in
 * three places: the bytes written to the TNC, the station's settings and tables, and the text on
 * the fake screen. A recording port stands between the station and a TNC simulator, so one test
 * can compare the exact command sequence with the state the simulator ended in. Keys must be typed
 * before the command is called, because the command runs to its end inside that call. The periodic
 * digipeat check is tested by moving the fake clock forward in steps of 5 seconds.
 */
#include "tnc/digipeater_paths.h"

#include <gmock/gmock.h>

#include <memory>

#include "core/config_file.h"
#include "core/station.h"
#include "core/status_rows.h"
#include "support/fake_platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_simulator.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// The simulator behind a port that keeps a transcript of what the station wrote.
class RecordingPort : public SerialPort {
public:
    explicit RecordingPort(std::shared_ptr<TncSimulator> sim) : sim_(std::move(sim)) {}
    int waiting() override { return sim_->waiting() + static_cast<int>(extra_.size()); }
    // The simulator's bytes come first. The extra text follows in one piece, and just once, as
    // soon as the simulator has delivered fewer than n bytes.
    std::string read(int n) override {
        std::string out = sim_->read(n);
        if (static_cast<int>(out.size()) < n && !extra_.empty()) {
            out += extra_;
            extra_.clear();
        }
        return out;
    }
    void write(std::string_view bytes) override {
        // The transcript is taken before the mute test, so commands sent to a muted TNC still show
        // up in sent().
        written_ += bytes;
        if (!mute_) sim_->write(bytes);
    }
    int modem_control() override { return kModemDtr | kModemRts; }
    void set_modem_control(int) override {}
    // Readable text for expectations: CR as "|", control-C as "^".
    std::string sent() const {
        std::string s = written_;
        for (char& c : s) {
            if (c == '\r') c = '|';
            if (c == '\x03') c = '^';
        }
        return s;
    }
    void clear() { written_.clear(); }
    // A TNC that answers nothing but this.
    void mute_with(const std::string& answer) {
        // Muting lasts for the rest of the test. The answer replaces whatever an earlier call left
        // unread, so a loop can call this once for each case.
        mute_ = true;
        extra_ = answer;
    }

private:
    std::shared_ptr<TncSimulator> sim_;
    std::string written_;
    std::string extra_;
    bool mute_ = false;
};

class PathsTest : public testing::Test {
protected:
    FakePlatform fake{"qeva-paths"};
    Platform& pf = fake.pf;
    Station st;
    std::shared_ptr<TncSimulator> sim = std::make_shared<TncSimulator>(fake.clock, SimTraffic{});
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>(sim);

    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN    211200 @211200/3900.00N/07630.00W-", 80);
        st.settings.tnc_port = "COM1:";
        st.settings.quiet = -1;
        st.tnc.tnc_port = port;
        port->write("\x03UNPROTO QEVA VIA RELAY\rMYCALL QQ0OWN\rCONV\r");
        // The set-up goes through the port to bring the simulator to path RELAY and converse mode.
        // Clearing the transcript and draining the replies afterwards keeps both out of the test;
        // otherwise the first answer a command reads would belong to the set-up.
        port->clear();
        sim->read(sim->waiting());  // the echoes and answers of the set-up
    }
    void type(const std::string& text) {
        // One key is queued for each character, then Enter. Several calls in a row queue the
        // answers to successive prompts.
        for (char c : text) fake.keyboard.push(std::string(1, c));
        fake.keyboard.push("\r");
    }
    std::string row(int r) { return fake.screen.text_row(fake.screen.draw_page(), r); }
    // Takes the entry number from 1 to 12, so entry(12) is saved_paths[11], and strips the padding
    // of the stored text.
    std::string entry(int n) { return rtrim(st.settings.saved_paths[n - 1]); }
};

TEST(PathAnswer, PathIsTheTextAfterQevaVia) {
    struct Case {
        const char* answer;
        const char* path;
    };
    // Covers upper and lower case, answers that end before column 4, and control characters, which
    // are dropped from the path. The literal with \x7f is split because a hex escape swallows
    // every hex digit after it, and D and E are hex digits.
    const Case cases[] = {
        {"UNPROTO QEVA VIA RELAY,WIDE", "RELAY,WIDE"},
        {"UNPROTO QEVA", ""},
        {"unproto qeva via wide", "wide"},
        {"UN QEVA VIA WIDE2-2", "WIDE2-2"},  // the search starts at column 4
        {"", ""},
        {"UNP", ""},
        {"UNPROTO \x01QEVA VIA WI\x7f" "DE\x1b", "WIDE"},
    };
    for (const Case& c : cases) EXPECT_EQ(path_from_answer(c.answer), c.path) << c.answer;
}

TEST_F(PathsTest, NoneSendsTheDestinationWithoutVia) {
    type("none");
    unproto_path_command(st, pf);
    // The sequence is ask, set, ask again, return to converse. The stored path is the part after
    // VIA, so the answer "UNPROTO QEVA" leaves it empty.
    EXPECT_EQ(port->sent(), "^UN |UNPROTO QEVA|UN |conv|");
    EXPECT_EQ(sim->setting("UNPROTO"), "QEVA");
    EXPECT_EQ(st.settings.unproto, "");
}

TEST_F(PathsTest, TypedPathGoesAsTypedAndTheCopyIsWhatTheTncAnswered) {
    type("wide,wide");
    unproto_path_command(st, pf);
    EXPECT_EQ(port->sent(), "^UN |UNPROTO QEVA VIA wide,wide|UN |conv|");
    // The simulator answers in upper case. Storing WIDE,WIDE after sending wide,wide shows that
    // the setting comes from the second UN and not from the keyboard.
    EXPECT_EQ(st.settings.unproto, "WIDE,WIDE");
    EXPECT_THAT(status_row_texts(st).second, testing::HasSubstr("VIA WIDE,WIDE"));
    EXPECT_TRUE(sim->converse());
}

TEST_F(PathsTest, EmptyAnswerOnlyAsksAndReturnsToConverse) {
    type("");
    unproto_path_command(st, pf);
    EXPECT_EQ(port->sent(), "^UN |conv|");
    EXPECT_EQ(st.settings.unproto, "RELAY");
}

// Two lines are waiting: a packet and then the real answer. The packet must end up in held_lines,
// or a station heard while the path is being read would be lost.
TEST_F(PathsTest, ReadPathHoldsAPacketHeardInTheSameSecondForTheReceiveLoop) {
    port->mute_with("QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-\rUNPROTO QEVA VIA WIDE\r");
    st.settings.tnc_in_use = 0;  // no flush: the lines are already waiting
    read_path(st, pf);
    EXPECT_EQ(st.settings.unproto, "WIDE");
    EXPECT_THAT(st.tnc.held_lines, testing::ElementsAre("QQ2BBB>QEVA,RELAY*:!3901.00N/07631.00W-"));
}

TEST_F(PathsTest, SilentOrGarbledTncGivesWhatArrived) {
    const char* answers[] = {"", "\r\r", "cmd:", "\x01\x02\xff\r", "UNPROTO\r"};
    for (const char* a : answers) {
        port->mute_with(a);
        st.settings.tnc_in_use = 0;
        read_path(st, pf);
        // The cast matters for \xff: where char is signed it would be negative and fail the
        // comparison, although it is no control character.
        for (char c : st.settings.unproto) EXPECT_GE(static_cast<unsigned char>(c), 32) << a;
        EXPECT_LE(length(st.settings.unproto), 80);
    }
}

TEST_F(PathsTest, SavedPathsFillFromTheTopAndANameIsReplacedInPlace) {
    type("S");
    type("W2,WIDE,WIDE");
    saved_paths_command(st, pf);
    // The answer is a name, a comma and the path. Free entries are used from number 12 downwards,
    // so W2 lands in 12 and W3 in 11, both stored in upper case.
    EXPECT_EQ(entry(12), "W2,WIDE,WIDE");
    EXPECT_EQ(st.screen_name, "DIGipath");
    EXPECT_THAT(row(15), testing::HasSubstr("W2,WIDE,WIDE"));
    type("s");
    type("w3,wide");
    saved_paths_command(st, pf);
    EXPECT_EQ(entry(11), "W3,WIDE");
    type("S");
    type("W2,RELAY,WIDE");
    saved_paths_command(st, pf);
    EXPECT_EQ(entry(12), "W2,RELAY,WIDE");
    // Entry 10 is still free, which proves that the second W2 replaced the first instead of taking
    // a new place.
    EXPECT_EQ(entry(10), "*");
    EXPECT_EQ(length(st.settings.saved_paths[11]), 64);

    // Four characters or fewer change nothing.
    type("S");
    type("W4,A");
    saved_paths_command(st, pf);
    EXPECT_EQ(entry(10), "*");

    // Configuration lines 27 to 38.
    const auto lines = config_lines(st);
    ASSERT_GE(lines.size(), 38u);
    EXPECT_EQ(lines[26], "*");
    EXPECT_EQ(lines[36], "W3,WIDE");
    EXPECT_EQ(lines[37], "W2,RELAY,WIDE");
}

TEST_F(PathsTest, EveryEntryFullOverwritesTheLast) {
    // Gives twelve different names, from P0A to P1L, so that NW matches none of them and no entry
    // is free.
    for (int i = 0; i < 12; ++i) st.settings.saved_paths[i] = pad("P" + std::to_string(i % 10) + std::string(1, 'A' + i) + ",WIDE", 64);
    type("S");
    type("NW,NEW");
    saved_paths_command(st, pf);
    EXPECT_EQ(entry(12), "NW,NEW");
}

TEST_F(PathsTest, SelectingANamedPathSendsItWithoutAskingBack) {
    st.settings.saved_paths[11] = pad("W2,RELAY,WIDE", 64);
    type("w2");
    saved_paths_command(st, pf);
    // There is no UN in the transcript, unlike after a typed path. The setting is therefore taken
    // from the saved entry, with the name W2 and its comma cut off.
    EXPECT_EQ(port->sent(), "^UNPROTO QEVA VIA RELAY,WIDE|conv|");
    EXPECT_EQ(st.settings.unproto, "RELAY,WIDE");
    EXPECT_THAT(row(st.loop.screen_rows - 1), testing::HasSubstr("|VIA RELAY,WIDE"));
}

TEST_F(PathsTest, UnknownNameLeavesPathAndTncAlone) {
    type("ZZ");
    saved_paths_command(st, pf);
    EXPECT_EQ(port->sent(), "");
    // Nothing was sent and the fixture does not touch this setting, so RELAY here is the value a
    // new Station starts with.
    EXPECT_EQ(st.settings.unproto, "RELAY");
    EXPECT_THAT(row(st.loop.screen_rows - 2),
                testing::HasSubstr(
                    "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath."));
}

TEST_F(PathsTest, DeleteFreesEveryEntryOfThatName) {
    // The two W2 entries lie on either side of W3, so a delete that stopped at the first match, or
    // freed a whole range, would fail.
    st.settings.saved_paths[3] = pad("W2,WIDE", 64);
    st.settings.saved_paths[11] = pad("W2,RELAY,WIDE", 64);
    st.settings.saved_paths[10] = pad("W3,WIDE", 64);
    type("D");
    type("w2");
    saved_paths_command(st, pf);
    EXPECT_EQ(entry(4), "*");
    EXPECT_EQ(entry(12), "*");
    EXPECT_EQ(entry(11), "W3,WIDE");
    EXPECT_EQ(st.screen_name, "DIGipath");
}

TEST(PathWarningKind, AliasesThatLoadTheChannel) {
    struct Case {
        const char* path;
        bool hf, kam;
        PathWarning want;
    };
    // ECHO counts on HF alone. GATE by itself passes, but behind RELAY it is reported. The kam
    // flag lifts the VHF warning for RELAY,GATE, yet not when GATE is the fifth element.
    const Case cases[] = {
        {"RELAY,ECHO", true, false, PathWarning::EchoOnHf},
        {"GATE", true, false, PathWarning::None},
        {"RELAY,GATE", true, false, PathWarning::GateOnHf},
        {"RELAY,GATE", false, false, PathWarning::GateOnVhf},
        {"RELAY,GATE", false, true, PathWarning::None},
        {"RELAY,WIDE,WIDE,WIDE,GATE", false, true, PathWarning::GateOnVhf},
        {"RELAY,ECHO", false, false, PathWarning::None},
        {"", true, false, PathWarning::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(path_warning_kind(c.path, c.hf, c.kam), c.want) << c.path << " hf " << c.hf;
}

TEST_F(PathsTest, EchoOnHfDrawsTheBoxAndTheTransmissionGoesOn) {
    st.settings.hf = -1;
    st.settings.unproto = "RELAY,ECHO";
    path_warnings(st, pf);
    EXPECT_THAT(row(7), testing::HasSubstr(" You have  ECHO  included in your HF path!  Every "));
    EXPECT_THAT(row(11), testing::HasSubstr(" FOR EVERYONE ELSE!  Is your EGO that BIG ?????? "));
    EXPECT_THAT(row(1), testing::HasSubstr(" Sending to TNC "));
}

TEST_F(PathsTest, GateOnHfAsksOnThePromptRow) {
    st.settings.hf = -1;
    st.settings.unproto = "RELAY,GATE";
    path_warnings(st, pf);
    EXPECT_THAT(row(st.loop.screen_rows - 2),
                testing::HasSubstr(" Do you realy need to digipeat on HF?.  This cuts channel "
                                   "capacity in HALF! "));
}

TEST_F(PathsTest, GateOnVhfDrawsItsBox) {
    st.settings.unproto = "RELAY,GATE";
    path_warnings(st, pf);
    EXPECT_THAT(row(7), testing::HasSubstr(" You have GATE included in your VHF path!  Every "));
    EXPECT_THAT(row(14), testing::HasSubstr(" onto VHF.  The net will choke if VHFers use it. "));
}

// The digipeat check, run as the periodic passes run it.
class DigipeatCheckTest : public PathsTest {
protected:
    const std::string notice = " QEVA did not see a DIGIpeat of your last packet...  ";
    bool shown() { return row(st.loop.screen_rows).find(notice) != std::string::npos; }
    void clear_row() { fake.screen.print_at(st.loop.screen_rows, 1, std::string(80, ' '), 15); }
    // Periodic passes every 5 s for the given time; how many showed the notice.
    int passes(double seconds) {
        int n = 0;
        for (double t = 0; t < seconds; t += 5) {
            fake.clock.advance(5);
            // The notice stays on the screen once drawn, so the row is blanked before each check;
            // otherwise one notice would be counted on every later pass.
            clear_row();
            digipeat_check(st, pf);
            n += shown();
        }
        return n;
    }
};

TEST_F(DigipeatCheckTest, NothingBeforeTheFirstTransmission) { EXPECT_EQ(passes(2000), 0); }

TEST_F(DigipeatCheckTest, ShownOnceAfterATransmissionThenOnlyEvery912Seconds) {
    // The word NONE is still checked, unlike an empty path. The passes at 5 and 10 seconds stay
    // quiet and the one at 15 shows the notice. The hold-off of 912 seconds runs from there to
    // 927, so the next notice comes on the pass at 930.
    st.settings.unproto = "NONE";
    path_warnings(st, pf);
    EXPECT_EQ(passes(10), 0);
    EXPECT_EQ(passes(5), 1);
    EXPECT_EQ(passes(900), 0);
    EXPECT_EQ(passes(20), 1);
}

TEST_F(DigipeatCheckTest, OwnPacketHeardBackSuppressesIt) {
    path_warnings(st, pf);
    fake.clock.advance(2);
    // A digipeat time later than the transmission cancels the notice. Thirty seconds of passes
    // reach well beyond the 15 at which it would appear.
    st.tnc.own_digipeat_time = pf.clock.now();
    EXPECT_EQ(passes(30), 0);
}

TEST_F(DigipeatCheckTest, GatePathsAndEmptyPathsNeverTriggerIt) {
    for (const char* p : {"GATE,WIDE", "", "WI"}) {
        st.settings.unproto = p;
        path_warnings(st, pf);
        EXPECT_EQ(passes(1000), 0) << p;
    }
}

class MidnightCheckTest : public DigipeatCheckTest {
protected:
    void SetUp() override {
        // The clock is moved to 5 seconds before midnight ahead of the inherited set-up, so the
        // set-up's writes already happen at the late time.
        fake.clock.reset(DateTime{2026, 12, 21, 23, 59, 55});
        DigipeatCheckTest::SetUp();
    }
};

TEST_F(MidnightCheckTest, TransmissionBeforeMidnightStillGetsItsCheckAndHold) {
    path_warnings(st, pf);
    EXPECT_EQ(passes(15), 1);   // at 00:00:10, not a day later
    EXPECT_EQ(passes(880), 0);  // and the hold-off is not cut short by the clock going back
}

TEST_F(PathsTest, DigipeaterListMarksStationsHeardDirect) {
    st.tables.heard_count = 2;
    st.tables.paths[1] = pad("*QQ2BBB>QEVA:!3901.00N/07631.00W-", 80);
    st.tables.paths[2] = pad(" QQ3CCC>QEVA,WIDE*:!3902.00N/07632.00W-", 80);
    digipeater_list(st, pf);
    EXPECT_EQ(st.screen_name, "LSD");
    EXPECT_THAT(row(2), testing::HasSubstr(" DIGIPEATERS USED (raw packet headers) "));
    // Entry n is drawn on row 6 + n. The call is padded to 9 characters behind the mark column,
    // which lines up the ">" of all headers.
    EXPECT_EQ(rtrim(row(7)), "*QQ2BBB   >QEVA:!3901.00N/07631.00W-");
    EXPECT_EQ(rtrim(row(8)), " QQ3CCC   >QEVA,WIDE*:!3902.00N/07632.00W-");
    EXPECT_EQ(rtrim(row(6)), "");  // entry 0 has no header
}

TEST_F(PathsTest, DigipeaterListPages) {
    st.tables.heard_count = 40;
    for (int i = 1; i <= 40; ++i)
        st.tables.paths[i] = pad(" QQ" + std::to_string(i) + ">QEVA:x", 80);
    digipeater_list(st, pf);
    EXPECT_THAT(row(5), testing::HasSubstr("Pg 1 of 3 "));
    // A page holds 16 entries, so offset 16 puts entry 16 at the top of page 2. Offset 48 lies
    // beyond the 40 stations heard and wraps to 0.
    st.screens.heard_offset = 16;
    digipeater_list(st, pf);
    EXPECT_THAT(row(5), testing::HasSubstr("Pg 2 of 3 "));
    EXPECT_THAT(row(6), testing::HasSubstr(" QQ16     >QEVA:x"));
    st.screens.heard_offset = 48;
    digipeater_list(st, pf);
    EXPECT_EQ(st.screens.heard_offset, 0);
}

}  // namespace
}  // namespace qeva::test
