/*
 * Checks how the station drives its TNC: opening, losing and reopening ports, the commands written
 * at set-up, beacon and quit, and the length of the pauses. Apart from the modem control test,
 * each test gets a station on the fake platform, changes its settings first, calls one or two
 * functions and then compares sent(), the status row or the virtual clock. In sent() a CR reads
 * "|" and control-C reads "^", so a literal "|" in a command looks just like a line end. Two
 * beacon tests put a simulator straight into st.tnc.tnc_port; sent() still reads the fake COM1, so
 * they ask the simulator instead.
 */
#include "control/startup.h"
#include "tnc/tnc_control.h"

#include <gtest/gtest.h>

#include "control/tnc_receive.h"
#include "core/bounded_read.h"
#include "core/station_ops.h"
#include "core/status_field.h"
#include "tnc/tnc_simulator.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

// Gives both set-up files short known contents, so that the expected transcripts can be written
// out in full. A test that needs another file writes over it before initialising.
class TncControlTest : public TncTest {
protected:
    void SetUp() override {
        TncTest::SetUp();
        // The two files differ in their commands, so a transcript shows which one was read. The
        // line beginning with "*" is a comment and appears in none of the expected transcripts.
        write_system_file("initTAPR.tnc", "* TAPR set-up\r\nECHO OFF\r\nAUTOLF OFF\r\n");
        write_system_file("initAEA.tnc", "* AEA set-up\r\nMONITOR ON\r\n");
    }
    // A failed ASSERT in here leaves only this helper, not the test that called it, so the test's
    // own checks still run and fail after it.
    void open_and_initialise() {
        ASSERT_TRUE(open_tnc_port(st, pf));
        initialise_tnc(st, pf);
    }
};

// The three numbers are switches, -1 for on and 0 for off. The name becomes the suffix of the
// generated test's name, so it must be unique and made of letters and digits.
struct InitCase {
    const char* name;
    float aea, kam, hf;
    const char* alias;
    const char* expected;
};

class TncInitTest : public TncControlTest, public testing::WithParamInterface<InitCase> {};

// Compares the whole transcript, so an added, missing or reordered command fails the case. The
// path and the call come from TncTest::SetUp.
TEST_P(TncInitTest, SendsTheCommandSequenceOfTheTncType) {
    const InitCase& c = GetParam();
    st.settings.aea = c.aea;
    st.settings.kam = c.kam;
    st.settings.hf = c.hf;
    st.settings.alias = c.alias;
    open_and_initialise();
    EXPECT_EQ(sent(), c.expected);
}

// The set-up file's commands come first, then UN and MYCALL, then what the type and band add, then
// the alias and "conv" last. On HF the alias RELAY is sent as ECHO while WIDE stays as it is. In
// KamVhf, "QQ0OWN-9||a|" is the line end of MYCALL followed by the command "|a"; on HF "~a" stands
// in its place.
INSTANTIATE_TEST_SUITE_P(
    Types, TncInitTest,
    testing::Values(
        InitCase{"TaprVhf", 0, 0, 0, "RELAY",
                 "^^^ECHO OFF|AUTOLF OFF|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|MYA RELAY|conv|"},
        InitCase{"TaprHf", 0, 0, -1, "RELAY",
                 "^^^ECHO OFF|AUTOLF OFF|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|MAX 1|AX25 off|"
                 "TXD 50|MYA ECHO|conv|"},
        InitCase{"TaprHfWide", 0, 0, -1, "WIDE",
                 "^^^ECHO OFF|AUTOLF OFF|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|MAX 1|AX25 off|"
                 "TXD 50|MYA WIDE|conv|"},
        InitCase{"AeaVhf", -1, 0, 0, "RELAY",
                 "^^^MONITOR ON|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|HBAUD 1200|VHF on|"
                 "MYA RELAY|conv|"},
        InitCase{"AeaHf", -1, 0, -1, "RELAY",
                 "^^^MONITOR ON|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|HBAUD 300|VHF off|MAX 1|"
                 "AX25 off|TXD 50|MYA ECHO|conv|"},
        InitCase{"KamVhf", 0, -1, 0, "RELAY",
                 "^^^ECHO OFF|AUTOLF OFF|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9||a|MYA RELAY|"
                 "conv|"},
        InitCase{"KamHf", 0, -1, -1, "RELAY",
                 "^^^ECHO OFF|AUTOLF OFF|UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|~a|MAX 1|"
                 "AX25 off|TXD 50|MYA ECHO|conv|"}),
    [](const testing::TestParamInfo<InitCase>& i) { return std::string(i.param.name); });

// The leading "|" in the searched text is the end of the command before it, so UN must start a
// line of its own.
TEST_F(TncControlTest, SpecialEventModeSetsTheSpclDestination) {
    st.settings.special_event = true;
    open_and_initialise();
    EXPECT_NE(sent().find("|UN SPCL VIA RELAY,WIDE|"), std::string::npos) << sent();
}

// A set-up file given by mistake (a log, a binary) is cut: it cannot flood the TNC or hold
// the program for hours of pauses.
TEST_F(TncControlTest, AHugeSetUpFileIsCutWithAMessage) {
    // Tests both limits in one file: a single line of 100000 characters, then 20000 lines of 10
    // bytes, another 200000.
    std::string text = std::string(100000, 'L') + "\r\n";
    for (int i = 0; i < 20000; ++i) text += "ECHO OFF\r\n";
    write_system_file("initTAPR.tnc", text);
    open_and_initialise();
    const std::string out = tnc().written();
    // The 200 spare bytes leave room for what is sent besides the file: three control-Cs, UN,
    // MYCALL, MYA and "conv" come to 57 bytes.
    EXPECT_LT(out.size(), kTncCommandLimits.max_bytes + 200);
    // This check and the next fix the cut exactly: a run of max_line letters followed by its CR is
    // there, and no run one letter longer.
    EXPECT_NE(out.find(std::string(kTncCommandLimits.max_line, 'L') + "\r"), std::string::npos);
    EXPECT_EQ(out.find(std::string(kTncCommandLimits.max_line + 1, 'L')), std::string::npos);
    EXPECT_NE(out.find("MYCALL QQ0OWN-9\r"), std::string::npos) << "the set-up goes on";
    EXPECT_NE(row(st.loop.screen_rows - 1).find("is too big"), std::string::npos)
        << row(st.loop.screen_rows - 1);
}

// A stop request (a signal, the window closed) ends the waits inside a command at once; in the
// final quit the TNC still gets its pauses between commands.
TEST_F(TncControlTest, PausesEndEarlyOnAStopRequestButNotInTheFinalQuit) {
    pf.quit_requested = true;
    double t0 = fake.clock.elapsed();
    pause(st, pf, 30);
    EXPECT_LT(fake.clock.elapsed() - t0, 0.001);

    // A thousand commands, each with its pause, would show up plainly on the virtual clock if the
    // stop request did not take effect.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "ECHO OFF\r\n";
    write_system_file("initTAPR.tnc", text);
    t0 = fake.clock.elapsed();
    open_and_initialise();
    EXPECT_LT(fake.clock.elapsed() - t0, 0.001) << "the set-up does not hold the program";
    EXPECT_EQ(sent().find("ECHO OFF"), std::string::npos);

    // quit_requested is still set here, so this shows that finishing takes precedence over it and
    // the full 0.02 s is waited.
    pf.finishing = true;
    t0 = fake.clock.elapsed();
    pause(st, pf, 0.02);
    EXPECT_NEAR(fake.clock.elapsed() - t0, 0.02, 1e-6);
}

// The commands from the file are missing, but the three control-Cs and everything after the file
// still go out. The error code is 53, as for a port whose file is missing; a port that cannot be
// opened gives 57.
TEST_F(TncControlTest, MissingInitialisationFileIsReportedAndTheRestIsSent) {
    fake.files.remove("SYSTEM\\initTAPR.tnc");
    open_and_initialise();
    EXPECT_EQ(sent(), "^^^UN QEVA VIA RELAY,WIDE|MYCALL QQ0OWN-9|MYA RELAY|conv|");
    // The report starts at column 52; the status field from column 60 hides its end.
    EXPECT_EQ(st.loop.last_error, 53);
    // substr counts from 0, so 51 is column 52, and 8 characters end at column 59, the last one
    // before the status field.
    EXPECT_EQ(row(1).substr(51, 8), "SYSTEM\\i") << row(1);
}

// The own record has the word at columns 45 and 53, once in capitals and once in small letters,
// and both are overwritten with dots. The alias is the fixture's RELAY.
TEST_F(TncControlTest, RelayOrEchoAliasStopsTheOwnRecordClaimingWide) {
    set_mid(st.tables.stations[0], 45, "WIDE");
    set_mid(st.tables.stations[0], 53, "wide");
    open_and_initialise();
    EXPECT_EQ(mid(st.tables.stations[0], 45, 4), "....");
    EXPECT_EQ(mid(st.tables.stations[0], 53, 4), "....");

    // The counter-case uses a second station without an open port, since only the change to its
    // record matters.
    Station wide;
    wide.settings = st.settings;
    wide.settings.alias = "WIDE";
    // Padding the call to 44 characters puts WIDE at column 45, the first of the two places
    // blanked above.
    wide.tables.stations[0] = pad("QQ0OWN", 44) + "WIDE";
    initialise_tnc(wide, pf);
    EXPECT_EQ(mid(wide.tables.stations[0], 45, 4), "WIDE");
}

// Both times are in seconds: what the caller asks for and what the clock must show.
struct PauseCase {
    const char* baud;
    double asked, lasts;
};

class TncPauseTest : public TncControlTest, public testing::WithParamInterface<PauseCase> {};

// pause() also returns the time it waited, which has to agree with the clock when the pause was
// stretched.
TEST_P(TncPauseTest, ShortPausesStretchOnSlowLinks) {
    st.settings.tnc_baud = GetParam().baud;
    const double t0 = fake.clock.elapsed();
    const double waited = pause(st, pf, GetParam().asked);
    EXPECT_NEAR(fake.clock.elapsed() - t0, GetParam().lasts, 1e-6);
    EXPECT_NEAR(waited, GetParam().lasts, 1e-6);
}

// The stretched cases follow 9600 divided by the baud rate: 0.02 s at 1200 baud becomes 0.02 x 8 =
// 0.16 s, at 2400 baud 0.08 s. At 1200 baud a pause of 0.1 s or more keeps its length.
INSTANTIATE_TEST_SUITE_P(Bauds, TncPauseTest,
                         testing::Values(PauseCase{"1200", 0.02, 0.16},
                                         PauseCase{"9600", 0.02, 0.02},
                                         PauseCase{"4800", 0.02, 0.04},
                                         PauseCase{"2400", 0.02, 0.08},
                                         PauseCase{"300", 0.02, 0.02},  // "300" > "1200" as text
                                         PauseCase{"1200", 0.1, 0.1},
                                         PauseCase{"1200", 1.2, 1.2}));

// The same baud rate and length that pause() stretches to 0.16 s.
TEST_F(TncControlTest, PlainPauseIsNeverStretched) {
    st.settings.tnc_baud = "1200";
    const double t0 = fake.clock.elapsed();
    plain_pause(st, pf, 0.02);
    EXPECT_NEAR(fake.clock.elapsed() - t0, 0.02, 1e-6);
}

// now() falls back to 0 at midnight while elapsed() runs on, so the wait is measured with
// elapsed() and the time of day checked separately.
TEST_F(TncControlTest, PauseAcrossMidnightStartsTheWaitAgain) {
    DateTime late;
    late.hour = 23;
    late.minute = 59;
    late.second = 59;
    fake.clock.reset(late);
    fake.clock.advance(0.95);
    const double t0 = fake.clock.elapsed();
    plain_pause(st, pf, 0.1);
    // 0.05 s up to midnight, then the whole 0.1 s again from 00:00:00.05.
    EXPECT_NEAR(fake.clock.elapsed() - t0, 0.2, 1e-3);
    // The wait began 0.05 s before midnight and took 0.2 s, which leaves 0.15 s of the new day.
    EXPECT_NEAR(fake.clock.now(), 0.15, 1e-3);
}

// With both ports of a KAM in use the line goes out twice: on the current side, then after a
// switch on the other, and a last switch returns to the first. On VHF that is "~a" and back with
// "|a"; on HF the two change places.
TEST_F(TncControlTest, SendLineOnItsOwnAndDualPortOnAKam) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    send_line(st, pf, "text");
    EXPECT_EQ(sent(), "text|");

    // The transcript goes on growing over calls, so it is emptied before each case.
    tnc().clear_written();
    st.settings.kam = -1;
    st.tnc.dual_port = true;
    send_line(st, pf, "text");
    EXPECT_EQ(sent(), "text|~atext||a");

    tnc().clear_written();
    st.settings.hf = -1;
    send_line(st, pf, "text");
    EXPECT_EQ(sent(), "text||atext|~a");
}

// The fake really opens port 3, while the open text says COM1. On a PC, COM3 has base address 3E8
// hex, or 1000, so the low byte is E8 and the modem control register, at base plus 4, is 1004.
// restore_tnc must put back F8, the low byte of COM1's own 3F8.
TEST_F(TncControlTest, Com3IsOpenedUnderCom1sNameAndTheBaseRestoredAtQuit) {
    st.settings.tnc_port = "COM3:";
    ASSERT_TRUE(open_tnc_port(st, pf));
    EXPECT_TRUE(fake.serial.opened(3));
    EXPECT_EQ(st.tnc.tnc_open_text, "COM1:9600,N,8,1,CS0,DS0,CD0");
    EXPECT_EQ(st.tnc.bios_com1_low, 0xE8);
    EXPECT_EQ(st.tnc.modem_register, 1004);
    write_system_file("RESTORE.TNC", "My TNC settings\r\nBEACON EVERY 0\r\n");
    restore_tnc(st, pf, "");
    EXPECT_EQ(st.tnc.bios_com1_low, 0xF8);
}

// The first line of the file is a heading and is skipped although it has no "*"; the comment line
// is skipped as well. The beacon command precedes the file's commands, and AUTOLF ON with a lone
// line feed ends the sequence.
TEST_F(TncControlTest, RestoreSendsTheFileAfterItsHeadingAndTheBeacon) {
    st.settings.kam = -1;
    ASSERT_TRUE(open_tnc_port(st, pf));
    write_system_file("RESTORE.TNC", "My TNC settings\r\n* a comment\r\nECHO ON\r\nFLOW ON\r\n");
    EXPECT_TRUE(restore_tnc(st, pf, ""));
    // The KAM counts its beacon in minutes.
    EXPECT_EQ(sent(), "B E 20|ECHO ON|FLOW ON|AUTOLF ON|\n");
}

// The fixture writes no RESTORE.TNC, hence the false result. The last argument "0" becomes the
// beacon interval, and with the path GATE,WIDE a UN to RELAY alone is sent too.
TEST_F(TncControlTest, RestoreWithoutItsFileStillLeavesLineFeedsOn) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    st.settings.unproto = "GATE,WIDE";
    EXPECT_FALSE(restore_tnc(st, pf, "0"));
    EXPECT_EQ(sent(), "B E 0|UN QEVA VIA RELAY|AUTOLF ON|\n");
}

TEST_F(TncControlTest, NoTncPortOpensNothing) {
    st.settings.tnc_port = "NONE";
    open_ports(st, pf);
    EXPECT_FALSE(fake.serial.opened(1));
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    EXPECT_EQ(tnc_waiting(st), 0);
    send_line(st, pf, "text");  // nothing to write to, nothing breaks
}

// Naming a port is not enough: COM2 stays closed until a device is set for it. It then opens at
// 4800 baud, whatever the TNC's 9600.
TEST_F(TncControlTest, SensorPortOpensOnlyForAConfiguredDevice) {
    st.settings.sensor_port = "COM2:";
    open_ports(st, pf);
    EXPECT_FALSE(fake.serial.opened(2));
    st.settings.gps_on_sensor = -1;
    // Clears what the first open_ports left behind, so the second call starts as at program start.
    st.tnc = TncState{};
    open_ports(st, pf);
    EXPECT_TRUE(fake.serial.opened(2));
    EXPECT_EQ(fake.serial.baud(2), "4800");
}

// A failed open must neither throw nor be tried again before kPortRetrySeconds have passed. The
// retry that succeeds also sends the set-up, as the TNC may have lost it.
TEST_F(TncControlTest, APortThatCannotBeOpenedIsReportedAndTriedAgainLater) {
    fake.serial.set_fail(1, true);
    open_ports(st, pf);
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    EXPECT_EQ(st.loop.last_error, 57);

    fake.serial.set_fail(1, false);
    keep_ports_open(st, pf);  // not yet due
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    fake.clock.advance(kPortRetrySeconds);
    keep_ports_open(st, pf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_NE(sent().find("MYCALL QQ0OWN-9|"), std::string::npos) << "initialised again";
}

// The pushed packet makes sure that 0 waiting bytes means the port is gone and not merely quiet.
// tnc_waiting itself drops the port, so send_line then finds none.
TEST_F(TncControlTest, APortThatGoesAwayIsDroppedReportedAndReopened) {
    open_and_initialise();
    tnc().push("QQ2BBB>QEVA:hello\r");
    tnc().set_gone(true);
    EXPECT_EQ(tnc_waiting(st), 0);
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    send_line(st, pf, "lost");  // reports the failure, writes nothing
    EXPECT_EQ(st.loop.last_error, 57);
    EXPECT_NE(row(1).find("COM1 device gone"), std::string::npos) << row(1);

    tnc().set_gone(false);
    fake.clock.advance(kPortRetrySeconds + 1);
    keep_ports_open(st, pf);
    EXPECT_NE(st.tnc.tnc_port, nullptr);
    // One open by the set-up at the top and one by keep_ports_open.
    EXPECT_EQ(fake.serial.open_count(1), 2);
}

// A port whose file is missing (a simulator's traffic file) names that file, not the port's
// "COMM".
TEST_F(TncControlTest, APortWhoseFileIsMissingNamesTheFile) {
    fake.serial.set_missing_file(1, "SYSTEM\\NOSUCH.SIM");
    open_and_set_up_tnc(st, pf);
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    EXPECT_EQ(st.loop.last_error, 53);
    // The 26 characters are the whole report: 17 for the file name and 9 for "-NotFound".
    EXPECT_EQ(mid(row(1), 52, 26), "SYSTEM\\NOSUCH.SIM-NotFound") << row(1);
}

// A port that is down says so where the operator looks, and goes on saying so while other
// messages come and go; the log gets one line for the failure, not one per retry.
TEST_F(TncControlTest, APortFailureStaysShownAndIsLoggedOnce) {
    std::vector<std::string> log;
    pf.diagnostic = [&log](const std::string& line) { log.push_back(line); };
    fake.serial.set_fail(1, true);
    open_and_set_up_tnc(st, pf);
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    for (int step = 0; step < 30; ++step) {  // 15 seconds of passes, two retries among them
        // Puts another message in the field every two seconds. The last one comes at step 29, with
        // a single keep_ports_open between it and the check below, so that one call must bring the
        // failure back.
        if (step % 4 == 1) show_in_status_field(st, pf, " something else", 14);
        fake.clock.advance(0.5);
        keep_ports_open(st, pf);
    }
    // Failed attempts are not counted as opens, so the retries leave this at 0.
    EXPECT_EQ(fake.serial.open_count(1), 0);
    EXPECT_NE(row(1).find("COM1 cannot open"), std::string::npos) << row(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("COM1: cannot open"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(fake.clock.date_text()), std::string::npos) << "with the time";

    fake.serial.set_fail(1, false);
    fake.clock.advance(kPortRetrySeconds);
    keep_ports_open(st, pf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_EQ(row(1).find("COM1 cannot open"), std::string::npos) << "gone once it works";
    EXPECT_EQ(log.size(), 2u) << "and the log says it works again";
}

// The first call finds the port gone and drops it; the second runs with no port at all. Both paths
// have to be quiet.
TEST_F(TncControlTest, AWriteToAGonePortDoesNotThrow) {
    open_and_initialise();
    tnc().set_gone(true);
    EXPECT_NO_THROW(send_line(st, pf, "text"));
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    EXPECT_NO_THROW(send_line(st, pf, "text"));
}

// The buffered "QQ2BB" and the first bytes read join to the packet "QQ2BBB>QEVA:x", which is held.
// "was RELAY" is a reply and "more" has no line end, so both are dropped.
TEST_F(TncControlTest, FlushDiscardsWaitingBytesAndThePartLineButKeepsPackets) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    st.tnc.receive_buffer = "QQ2BB";
    tnc().push("B>QEVA:x\rwas RELAY\rmore");
    flush_tnc_input(st, pf);
    EXPECT_EQ(tnc_waiting(st), 0);
    EXPECT_EQ(st.tnc.receive_buffer, "");
    ASSERT_EQ(st.tnc.held_lines.size(), 1u);
    EXPECT_EQ(st.tnc.held_lines[0], "QQ2BBB>QEVA:x");
}

TEST_F(TncControlTest, CommandModeBeaconAgainstASilentTncSaysSoAndCarriesOn) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    // The call fills columns 1 to 10 and the time follows it; the beacon text is what starts at
    // column 18 with "@".
    st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3859.11N/07629.11W-Home", 120);
    st.tnc.queued_command = "BT hello";
    double t0 = fake.clock.elapsed();
    command_mode_beacon(st, pf);
    EXPECT_EQ(sent(), "^|MYCALL QQ0OWN-9|D|BT hello|conv|@211200/3859.11N/07629.11W-Home|");
    EXPECT_EQ(st.tnc.queued_command, "");
    EXPECT_NE(row(1).find(" TNC not responding "), std::string::npos) << row(1);
    // One wait of 1 s for the reply, beside the pauses of the sequence.
    EXPECT_NEAR(fake.clock.elapsed() - t0, 1.38, 0.02);

    // The next beacon does not wait for the silent TNC at all.
    tnc().clear_written();
    // The queued command was used up by the first beacon, so BT is missing from this transcript.
    t0 = fake.clock.elapsed();
    command_mode_beacon(st, pf);
    EXPECT_EQ(sent(), "^|MYCALL QQ0OWN-9|D|conv|@211200/3859.11N/07629.11W-Home|");
    EXPECT_NEAR(fake.clock.elapsed() - t0, 0.38, 0.02);
}

// With a TNC that answers, no warning is shown and converse mode is on again at the end. Just the
// beacon text is transmitted; the commands before it are not.
TEST_F(TncControlTest, CommandModeBeaconAgainstTheSimulator) {
    auto sim = std::make_shared<TncSimulator>(fake.clock, SimTraffic{});
    st.tnc.tnc_port = sim;
    st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3859.11N/07629.11W-Home", 120);
    command_mode_beacon(st, pf);
    EXPECT_EQ(row(1).find("TNC not responding"), std::string::npos) << row(1);
    EXPECT_TRUE(sim->converse());
    ASSERT_EQ(sim->transmitted().size(), 1u);
    EXPECT_EQ(sim->transmitted()[0], "@211200/3859.11N/07629.11W-Home");
    EXPECT_EQ(sim->setting("MYCALL"), "QQ0OWN-9");
}

// While the exchange waits for a silent TNC the program waits only in short idles of the
// clock, in which the window front end presents frames and takes keys; a key typed then is
// left for the key handling after the exchange.
TEST_F(TncControlTest, CommandModeBeaconWaitsInShortIdlesAndLeavesTheKeys) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    double longest_idle = 0, idled = 0;
    // The hook has to advance the clock itself, or the wait would never reach its limit. It adds a
    // key only when none is pending, so a single "P" is left at the end.
    fake.clock.set_idle_hook([&](double max) {
        longest_idle = std::max(longest_idle, max);
        idled += max;
        fake.clock.advance(max);
        if (!fake.keyboard.pending()) fake.keyboard.push("P");
    });
    command_mode_beacon(st, pf);
    EXPECT_LE(longest_idle, 0.05 + 1e-9);
    EXPECT_NEAR(idled, 1, 1e-3) << "the one wait for the reply";
    EXPECT_EQ(fake.keyboard.inkey(), "P");
    EXPECT_FALSE(fake.keyboard.pending());
}

// Traffic monitored all through the beacon's exchange: no packet is taken as a reply, every
// one is received afterwards, in order.
TEST_F(TncControlTest, CommandModeBeaconHoldsThePacketsHeardMeanwhile) {
    SimTraffic traffic;
    // Twelve different calls, so each packet gets a heard record of its own and a lost one can be
    // named. At 0.03 s apart they span 0.36 s, about as long as the exchange's own pauses.
    for (int i = 1; i <= 12; ++i)
        traffic.lines.push_back({0.03, "QQ1A" + zero_pad(i, 2) + ">QEVA,RELAY*:>Station " +
                                           std::to_string(i)});
    auto sim = std::make_shared<TncSimulator>(fake.clock, traffic);
    st.tnc.tnc_port = sim;
    st.settings.tnc_in_use = -1;
    st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3859.11N/07629.11W-Home", 120);
    command_mode_beacon(st, pf);
    EXPECT_EQ(row(1).find("TNC not responding"), std::string::npos) << row(1);
    ASSERT_EQ(sim->transmitted().size(), 1u);
    EXPECT_FALSE(st.tnc.held_lines.empty()) << "traffic came during the exchange";
    // Lets the lines that had not yet been played arrive, so tnc_receive handles the held packets
    // and these in one go.
    fake.clock.advance(1);
    tnc_receive(st, pf);
    EXPECT_EQ(sim->played(), 12);
    for (int i = 1; i <= 12; ++i) {
        const std::string call = "QQ1A" + zero_pad(i, 2);
        const int h = find_heard(st, pad(call, 10));
        ASSERT_GT(h, 0) << call;
        EXPECT_EQ(rtrim(mid(st.tables.heard[h], 18)), ">Station " + std::to_string(i));
    }
}

// Here the report is rewritten: the call loses its hyphen, "@" is dropped and the slash after the
// time becomes a space.
TEST_F(TncControlTest, AmtorBeaconIsThePlainTextForm) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    st.tables.heard[0] = pad("QQ0OWN-9  211200 @211200/3859.11N/07629.11W-Home", 120);
    amtor_beacon(st, pf);
    EXPECT_EQ(sent(), "|QEVA DE QQ0OWN9/211200 3859.11N/07629.11W-Home|^T^E");
}

}  // namespace
}  // namespace qeva::test

namespace qeva::test {
namespace {

// A pty, TCP or adapter TNC has no modem lines: asking again on every received line would throw
// every time, so the answer is kept for that port, and only for that port.
TEST(TncModemControl, APortWithoutLinesIsAskedOnceAndAnotherPortAgain) {
    Station st;
    auto without = std::make_shared<FakeSerialPort>(1);
    without->set_modem_supported(false);
    st.tnc.tnc_port = without;
    EXPECT_EQ(tnc_modem_control(st), kModemDtr | kModemRts);
    // Were it asked again it would now say DTR and RTS are off.
    without->set_modem_supported(true);
    without->set_modem_control(0);
    EXPECT_EQ(tnc_modem_control(st), kModemDtr | kModemRts);

    // Has the same port number as the first one, so the kept answer must belong to the port object
    // and not to its number.
    auto with = std::make_shared<FakeSerialPort>(1);
    with->set_modem_control(0);
    st.tnc.tnc_port = with;
    EXPECT_EQ(tnc_modem_control(st), 0);
}

}  // namespace
}  // namespace qeva::test
