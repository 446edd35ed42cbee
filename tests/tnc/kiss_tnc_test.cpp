// The KISS adapter as the station sees it: a TAPR-style TNC on a serial port. Alone, over a
// scripted modem port, and under the station's own start-up, reception, sending and reopening.
#include "tnc/kiss_tnc.h"

#include <gtest/gtest.h>

#include "util/errors.h"
#include "core/station_ops.h"
#include "tnc/kiss_fixture.h"
#include "platform/fake_serial_port.h"
#include "control/startup.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "control/tnc_receive.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

class KissTncTest : public testing::Test {
protected:
    std::shared_ptr<FakeSerialPort> modem = std::make_shared<FakeSerialPort>();
    KissTnc tnc{modem};

    std::string answer() { return tnc.read(tnc.waiting()); }
    // Command mode with echo off, the way the station's start-up leaves it.
    void quiet() {
        tnc.write("\x03" "ECHO OFF\r");
        answer();
    }
};

TEST_F(KissTncTest, AnswersLikeATaprTnc) {
    tnc.write("\x03");
    EXPECT_EQ(answer(), "\r\ncmd:");
    tnc.write("EC OFF\r");
    EXPECT_EQ(answer(), "EC OFF\r\nwas ON\r\ncmd:") << "typed characters are echoed until then";
    tnc.write("AUTOLF OFF\r");
    EXPECT_EQ(answer(), "was ON\rcmd:");
    tnc.write("MYCALL qq1aaa-9\r");
    EXPECT_EQ(answer(), "was NOCALL\rcmd:");
    tnc.write("MYCALL\r");
    EXPECT_EQ(answer(), "MYCALL QQ1AAA-9\rcmd:");
    tnc.write("UN QEVA VIA RELAY,WIDE\r");
    EXPECT_EQ(answer(), "was CQ\rcmd:");
    tnc.write("MYA RELAY\r");
    EXPECT_EQ(answer(), "was \rcmd:");
    tnc.write("FROB 1\r");
    EXPECT_EQ(answer(), "?EH\rcmd:");
    tnc.write("MYCALL TOOLONGCALL\r");
    EXPECT_EQ(answer(), "?bad parameter\rcmd:");
    tnc.write("UN QEVA VIA D1,D2,D3,D4,D5,D6,D7,D8,D9\r");
    EXPECT_EQ(answer(), "?bad parameter\rcmd:");
    tnc.write("ECHO MAYBE\r");
    EXPECT_EQ(answer(), "?bad parameter\rcmd:");
    tnc.write("\r");
    EXPECT_EQ(answer(), "cmd:");
    tnc.write("D\r");
    EXPECT_EQ(answer(), "*** NOT CONNECTED\rcmd:");
    EXPECT_EQ(tnc.setting("UNPROTO"), "QEVA VIA RELAY,WIDE");
    EXPECT_EQ(modem->written(), "") << "nothing of this goes to the modem";
}

// Commands a KISS modem has no use for are taken and answered; nothing reaches the modem.
TEST_F(KissTncTest, InitialisationCommandsAreAcceptedAndIgnored) {
    quiet();
    for (const char* c : {"MONITOR ON", "MRPT ON", "MCOM OFF", "MCON OFF", "MSTAMP OFF",
                          "HEADERLN OFF", "LFADD OFF", "FLOW OFF", "BKONDEL OFF", "SCREENLN 0",
                          "BEACON EVERY 0", "B E 120", "MAX 1", "AX25 off", "HBAUD 300",
                          "VHF off", "BTEXT hello"}) {
        tnc.write(std::string(c) + "\r");
        EXPECT_EQ(left(answer(), 4), "was ") << c;
    }
    EXPECT_EQ(modem->written(), "");
}

TEST_F(KissTncTest, TimingParametersBecomeKissParameterFrames) {
    quiet();
    tnc.write("TXD 50\rPERSIST 255\rSLOTTIME 10\rTXTAIL 0\rSLOTTIME 300\rTXDELAY x\r");
    EXPECT_EQ(hex(modem->written()), "C0 01 32 C0 C0 02 FF C0 C0 03 0A C0 C0 04 00 C0");
    EXPECT_EQ(tnc.setting("TXDELAY"), "50");
}

TEST_F(KissTncTest, EachConverseLineIsOneUiFrame) {
    quiet();
    tnc.write("MYCALL QQ1AAA\rUN QEVA VIA RELAY\rconv\r");
    modem->clear_written();
    tnc.write("!3855.00N/07700.00W-test\r\rsecond\r");
    EXPECT_EQ(modem->written(),
              kiss_bytes(ax_frame("QEVA", "QQ1AAA", {"RELAY"}, "!3855.00N/07700.00W-test")) +
                  kiss_bytes(ax_frame("QEVA", "QQ1AAA", {"RELAY"}, "second")))
        << "the empty line sends nothing";
    EXPECT_EQ(tnc.counts().sent, 2u);
    // Control-C leaves converse mode: what follows is a command again.
    tnc.write("\x03K\r");
    EXPECT_TRUE(tnc.converse());
    tnc.write("\x03" "MYCALL QQ1BBB\r");
    EXPECT_FALSE(tnc.converse());
    EXPECT_EQ(tnc.counts().sent, 2u);
}

TEST_F(KissTncTest, BackspaceEditsTheLineBeingTyped) {
    quiet();
    tnc.write("K\rhellp\bo\r");
    EXPECT_EQ(modem->written(), kiss_bytes(ax_frame("CQ", "NOCALL", {}, "hello")));
}

TEST_F(KissTncTest, ReceivedFramesAreMonitoredLines) {
    quiet();
    modem->push(kiss_bytes(ax_frame("QEVA", "QQ2BBB", {"RELAY*", "WIDE"}, "!3855.00N/07700.00W-a")) +
                "\xC0\x01\x05\xC0" + kiss_bytes(ax_frame("ID", "QQ3CCC-9", {}, "b")));
    EXPECT_EQ(answer(), "QQ2BBB>QEVA,RELAY*,WIDE:!3855.00N/07700.00W-a\r\nQQ3CCC-9>ID:b\r\n");
    EXPECT_EQ(tnc.counts().lines, 2u);
    EXPECT_EQ(tnc.counts()[KissDrop::UnknownCommand], 1u);
    tnc.write("MONITOR OFF\r");
    answer();
    modem->push(kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "c")));
    EXPECT_EQ(tnc.waiting(), 0);
}

// The operator sees what was dropped with the KISS command in the TNC terminal.
TEST_F(KissTncTest, TheKissCommandShowsTheCounts) {
    quiet();
    tnc.write("AUTOLF OFF\r");
    answer();
    modem->push(kiss_bytes("\x01\x02") + std::string("\xC0\x00\xA2\xDB\x41\xC0", 6) + std::string(400, '\0') +
                kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "ok")));
    answer();
    tnc.write("KISS\r");
    const std::string text = answer();
    EXPECT_NE(text.find("KISS frames monitored 1, sent 0\r"), std::string::npos) << text;
    EXPECT_NE(text.find("dropped 3:\r"), std::string::npos) << text;
    EXPECT_NE(text.find("  frames too short 1\r"), std::string::npos) << text;
    EXPECT_NE(text.find("  bad escapes 1\r"), std::string::npos) << text;
    EXPECT_NE(text.find("  frames too long 1\r"), std::string::npos) << text;
    EXPECT_EQ(right(text, 4), "cmd:");
}

TEST_F(KissTncTest, AFullOutputLeavesTheRestWithTheModem) {
    std::string many;
    const std::string one = kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, std::string(200, 'x')));
    while (many.size() < 4 * KissTnc::kOutputRoom) many += one;
    modem->push(many);
    const int first = tnc.waiting();
    EXPECT_LT(first, static_cast<int>(KissTnc::kOutputRoom + 16 * 4096));
    EXPECT_GT(modem->waiting(), 0) << "not read, so not lost";
    uint64_t lines = 0;
    for (int i = 0; i < 1000 && tnc.waiting() > 0; ++i) lines += tnc.read(1 << 20).size();
    EXPECT_EQ(modem->waiting(), 0);
    EXPECT_EQ(tnc.counts().lines * (12 + 200 + 2), lines) << "every frame became a line";
    EXPECT_EQ(tnc.counts().lines, many.size() / one.size());
}

TEST_F(KissTncTest, AGoneModemIsGoneOnceItsLinesAreRead) {
    modem->push(kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "last")));
    EXPECT_GT(tnc.waiting(), 0);
    modem->set_gone(true);
    EXPECT_FALSE(tnc.is_gone()) << "a line is still waiting";
    EXPECT_EQ(answer(), "QQ2BBB>QEVA:last\r\n");
    EXPECT_TRUE(tnc.is_gone());
    EXPECT_THROW(tnc.read(10), QevaError);
}

// The station on a KISS modem: the same start-up, reception, sending and reopening as with a
// text TNC.
class KissPorts : public SerialPorts {
public:
    explicit KissPorts(FakeSerialPorts& modems) : modems_(modems) {}
    std::shared_ptr<SerialPort> open(int com, const std::string& baud) override {
        return make_kiss_tnc(modems_.open(com, baud));
    }

private:
    FakeSerialPorts& modems_;
};

class KissStationTest : public TncTest {
protected:
    const std::string system_files = std::string(QEVA_SOURCE_DIR) + "/data/SYSTEM/";
    KissPorts ports{fake.serial};
    Platform kpf{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};

    void SetUp() override {
        TncTest::SetUp();
        for (const char* f : {"initTAPR.tnc", "RESTORE.TNC"})
            fake.files.write_lines(std::string("SYSTEM\\") + f, fake.files.read_lines(system_files + f));
        st.screen_name = "MAP";
    }
    // The answers to start-up's commands, read and dropped as the main loop does.
    void take_answers() {
        if (tnc_waiting(st) > 0) tnc_receive(st, kpf);
    }
    KissTnc& adapter() { return dynamic_cast<KissTnc&>(*st.tnc.tnc_port); }
    std::string latest_line() {
        return st.tnc.view[static_cast<size_t>((st.tnc.view_index + kViewSlots - 1) % kViewSlots)];
    }
};

TEST_F(KissStationTest, StartsUpReceivesAndSends) {
    st.settings.hf = -1;
    open_ports(st, kpf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_TRUE(adapter().converse());
    EXPECT_EQ(adapter().setting("UNPROTO"), "QEVA VIA RELAY,WIDE");
    EXPECT_EQ(adapter().setting("MYCALL"), "QQ0OWN-9");
    EXPECT_EQ(adapter().setting("ECHO"), "OFF");
    // On HF the station sends TXD 50: the only thing of start-up a KISS modem gets.
    EXPECT_EQ(hex(tnc().written()), "C0 01 32 C0");
    tnc().clear_written();
    take_answers();

    const std::string line = "QQ2BBB>QEVA,RELAY*:!3855.00N/07700.00W-home";
    tnc().push(kiss_bytes(ax_frame("QEVA", "QQ2BBB", {"RELAY*"}, "!3855.00N/07700.00W-home\n")));
    ASSERT_GT(tnc_waiting(st), 9);
    tnc_receive(st, kpf);
    // After the last answer's prompt, as with a text TNC (the line handler removes it).
    EXPECT_EQ(latest_line(), "cmd:" + line);
    EXPECT_GT(find_station(st, pad("QQ2BBB", 10)), 0);

    send_line(st, kpf, "!3900.00N/07600.00W-QEVA");
    EXPECT_EQ(tnc().written(), kiss_bytes(ax_frame("QEVA", "QQ0OWN-9", {"RELAY", "WIDE"},
                                                   "!3900.00N/07600.00W-QEVA")));
}

// Restore TNC at quit: the TNC's own settings are answered as commands, and nothing but the
// station's frames ever goes to the modem.
TEST_F(KissStationTest, RestoreAtQuitIsAnsweredAndSendsNothing) {
    open_ports(st, kpf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    take_answers();
    tnc().clear_written();
    // The quit puts the TNC in command mode first, then hands it back with the default beacon.
    enter_command_mode(st, kpf);
    EXPECT_TRUE(restore_tnc(st, kpf, ""));
    EXPECT_FALSE(adapter().converse());
    EXPECT_EQ(adapter().setting("BEACON"), "E 120");
    EXPECT_EQ(adapter().setting("ECHO"), "ON");
    EXPECT_EQ(adapter().setting("AUTOLF"), "ON");
    EXPECT_EQ(tnc().written(), "");
}

// A modem link that goes away is opened again by the ten-second rule and initialised again;
// the line that arrived before it went is not lost.
TEST_F(KissStationTest, AGoneModemIsReopenedAndInitialisedAgain) {
    open_ports(st, kpf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    take_answers();
    tnc().push(kiss_bytes(ax_frame("QEVA", "QQ2BBB", {}, "!3855.00N/07700.00W-before")));
    ASSERT_GT(tnc_waiting(st), 9);
    tnc().set_gone(true);
    tnc_receive(st, kpf);
    EXPECT_EQ(latest_line(), "cmd:QQ2BBB>QEVA:!3855.00N/07700.00W-before");
    EXPECT_GT(find_station(st, pad("QQ2BBB", 10)), 0);
    EXPECT_EQ(tnc_waiting(st), 0);
    EXPECT_EQ(st.tnc.tnc_port, nullptr);
    const int opens = fake.serial.open_count(1);
    keep_ports_open(st, kpf);
    fake.clock.advance(kPortRetrySeconds + 1);
    tnc().set_gone(false);
    keep_ports_open(st, kpf);
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_EQ(fake.serial.open_count(1), opens + 1);
    EXPECT_TRUE(adapter().converse());
    EXPECT_EQ(adapter().setting("MYCALL"), "QQ0OWN-9");
}

}  // namespace
}  // namespace qeva::test
