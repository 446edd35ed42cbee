/*
 * Drives the TNC terminal, the sensor terminal and the HSP port toggle on a fake clock, keyboard
 * and serial ports. Keys are queued before a terminal is opened, because the call returns only
 * after it has been left; then the bytes written, the modem lines, the screen rows or the station
 * state are checked. A test that queues no leaving key runs on fake time until the inactivity
 * limit.
 */
#include "tnc/tnc_terminal.h"

#include <gtest/gtest.h>

#include "tnc/hsp_switch.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_fixture.h"

namespace qeva::test {
namespace {

class TncTerminalTest : public TncTest {
protected:
    void SetUp() override {
        TncTest::SetUp();
        // A fatal failure in the set-up keeps the test body from running, so no test goes on
        // without an open port.
        ASSERT_TRUE(open_tnc_port(st, pf));
    }
};

TEST_F(TncTerminalTest, ClosesAfterTheInactivityLimitAndReturnsToConverse) {
    const double t0 = fake.clock.elapsed();
    tnc_terminal(st, pf, "T", "Entering CMD: mode...");
    const double took = fake.clock.elapsed() - t0;
    // No key is queued, so the whole 240 s limit passes; the upper bound leaves under 2 s for
    // opening and closing.
    EXPECT_GE(took, 240);
    EXPECT_LT(took, 242);
    EXPECT_NE(sent().find("^Echo OFF|FLOW off|MCON off|D|CONV|"), std::string::npos) << sent();
    EXPECT_EQ(sent().find("|K|"), std::string::npos) << "no connection to go back to";
}

TEST_F(TncTerminalTest, TheLimitIsLongerOnHf) {
    st.settings.hf = -1;
    EXPECT_EQ(terminal_inactivity_limit(st), 360);
    st.settings.hf = 0;
    EXPECT_EQ(terminal_inactivity_limit(st), 240);
}

TEST_F(TncTerminalTest, KeysGoToTheTncAndItsOutputToTheScreen) {
    tnc().push("stale\r");
    fake.keyboard.push("M");
    fake.keyboard.push("\r");
    fake.keyboard.push("\x1b");
    tnc_terminal(st, pf, "T", "Entering CMD: mode...");
    // The carriage return shows as | in this text. The M must come after Echo ON, and the Esc that
    // ends the terminal is not passed on.
    EXPECT_NE(sent().find("Echo ON|M|^"), std::string::npos) << sent();
}

// What waited when the terminal opened and what the TNC printed in it: the monitored packets
// among it are received once the terminal is left.
TEST_F(TncTerminalTest, PacketsBeforeAndDuringTheTerminalAreKeptForReception) {
    tnc().push("QQ2BBB>QEVA:!3901.00N/07631.00W-Before\rstale\r");
    int idles = 0;
    fake.clock.set_idle_hook([&](double max) {
        fake.clock.advance(max);
        ++idles;
        // This packet is split over two idle calls, so its halves must be joined before it can be
        // held as one line.
        if (idles == 1) tnc().push("QQ3CCC>QEVA:>Du");
        if (idles == 2) tnc().push("ring\rhello\r");
        if (idles == 3) fake.keyboard.push("\x1b");
    });
    tnc_terminal(st, pf, "T", "Entering CMD: mode...");
    ASSERT_EQ(st.tnc.held_lines.size(), 2u);
    EXPECT_EQ(st.tnc.held_lines[0], "QQ2BBB>QEVA:!3901.00N/07631.00W-Before");
    EXPECT_EQ(st.tnc.held_lines[1], "QQ3CCC>QEVA:>During");
}

TEST_F(TncTerminalTest, AltXLeavesTheConnectionUp) {
    fake.keyboard.push(keys::ext(45));
    tnc_terminal(st, pf, "T", "*** CONNECTED to QQ3CCC");
    EXPECT_TRUE(st.tnc.stay_connected);
    EXPECT_EQ(sent().find("D|CONV|"), std::string::npos) << sent();
}

TEST_F(TncTerminalTest, GpsModeSwitchesToTheGpsAndBack) {
    fake.keyboard.push("\x1b");
    tnc_terminal(st, pf, "G", "Entering HSP: mode...");
    const std::vector<int>& bits = tnc().modem_history();
    ASSERT_GE(bits.size(), 2u);
    // DTR drops first, for the GPS, and both lines must be up again on leaving.
    EXPECT_EQ(bits.front() & kModemDtr, 0);
    EXPECT_EQ(bits.back(), kModemDtr | kModemRts);
}

TEST_F(TncTerminalTest, SensorTerminalNeedsADevice) {
    sensor_terminal(st, pf);
    EXPECT_NE(row(st.loop.screen_rows - 1).find("COMM port not activated for that device..."),
              std::string::npos);
}

TEST_F(TncTerminalTest, SensorTerminalSendsTypedLinesWithALineFeed) {
    st.settings.sensor_port = "COM2:";
    st.settings.gps_on_sensor = -1;
    ASSERT_TRUE(open_sensor_port(st, pf));
    fake.serial.port(2).push("$GPGGA,1\r\n");
    for (const char* k : {"A", "B", "\r", "\x1b"}) fake.keyboard.push(k);
    sensor_terminal(st, pf);
    // The typed return goes out as CR and LF, while Esc ends the terminal without being sent.
    EXPECT_EQ(fake.serial.port(2).written(), "AB\r\n");
    EXPECT_NE(row(st.loop.screen_rows).find("Enter next QEVA command..."), std::string::npos);
}

TEST_F(TncTerminalTest, HspSwitchingTogglesToTheGpsAndTimesOut) {
    st.settings.refresh_period = 30;
    fake.clock.advance(31);
    // A fix 31 s old is past the 30 s refresh period, so the first call toggles.
    st.sensors.last_fix = fake.clock.now() - 31;
    hsp_switching(st, pf);
    EXPECT_EQ(tnc().modem_control() & kModemDtr, 0);
    EXPECT_NE(row(1).find(" Toggling for NMEA"), std::string::npos) << row(1);

    fake.clock.advance(1);
    hsp_switching(st, pf);
    EXPECT_EQ(tnc().modem_control() & kModemDtr, 0) << "still within 2.2 s";

    fake.clock.advance(1.5);
    hsp_switching(st, pf);
    EXPECT_EQ(tnc().modem_control(), kModemDtr | kModemRts);
    // By now 1 + 1.5 = 2.5 s have passed, over the 2.2 s wait. The time-out sets last_fix although
    // no fix came; otherwise the next call would toggle again at once.
    EXPECT_NEAR(st.sensors.last_fix, fake.clock.now(), 1e-6);
    EXPECT_NE(row(1).find(" HSP PORT TIME OUT"), std::string::npos) << row(1);

    hsp_switching(st, pf);
    EXPECT_EQ(tnc().modem_control(), kModemDtr | kModemRts) << "fix is fresh again";
}

}  // namespace
}  // namespace qeva::test
