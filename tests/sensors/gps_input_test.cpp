// The GPS poll on the sensor port, the TNC-port sentences of HSP and SPM, the DGPS relay, the
// NMEA log and the periods dialogue; and what bad input on the sensor port must not do.
#include "screens/store_report.h"
#include "sensors/gps_input.h"

#include <random>

#include "control/tnc_receive.h"
#include "sensors/gps_fixture.h"
#include "sensors/gps_setup.h"
#include "sensors/nmea_log.h"
#include "tnc/tnc_hooks.h"

namespace qeva::test {
namespace {

// These two sentences carry no position. They stand for the other traffic in a burst and add
// enough bytes for a poll to start reading.
const std::string kGsv = "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74";
const std::string kGsa = "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39";

// The VTG comes after the GGA because it can only join a report that is already pending.
std::string burst() { return kGsv + "\r\n" + kGsa + "\r\n" + kGga + "\r\n" + kVtg + "\r\n"; }

using GpsPoll = GpsTest;

TEST_F(GpsPoll, BurstGivesTheMergedOwnFixStoredAfterTheWait) {
    sensor(burst() + burst());
    gps_poll(st, pf, qeva::store);
    // Digits are cut off, not rounded: 4807.038 becomes 4807.03, course 054.7 becomes 054 and
    // speed 005.5 becomes 005.
    EXPECT_EQ(pending_cols(26, 51), "4807.03N/01131.00Ey054/005");
    EXPECT_TRUE(st.sensors.complete_fix);
    EXPECT_EQ(own_cols(26, 33), "3859.12N");  // still pending
    pf.clock.sleep(2.5);
    flush_pending_report(st, pf, qeva::store);
    EXPECT_EQ(own_cols(26, 51), "4807.03N/01131.00Ey054/005");
    // Not due again until the refresh period has passed since the fix.
    sensor(burst());
    // The flag is set by hand as a marker; finding it still set shows that the early poll did not
    // begin a new cycle.
    st.sensors.position_taken = true;
    gps_poll(st, pf, qeva::store);
    EXPECT_TRUE(st.sensors.position_taken);
}

// An RMC has position, speed and course in one sentence, so nothing needs to be awaited and no
// flush is called. The sentence gives speed 022.4 before course 084.4; the record turns them round
// to 084/022. The three lines end in LF, CR and CR LF.
TEST_F(GpsPoll, RmcIsStoredAtOnceAndLineEndsOfEveryKindWork) {
    sensor(kGsa + "\n" + kRmc + "\r" + kGsa + "\r\n");
    gps_poll(st, pf, qeva::store);
    EXPECT_EQ(own_cols(26, 51), "4807.03N/01131.00Ey084/022");
}

TEST_F(GpsPoll, NothingWithNoGpsOrTooLittleWaiting) {
    sensor(left(kGga, 38));
    gps_poll(st, pf, qeva::store);
    // The empty line buffer shows that the bytes were left in the port rather than read and held.
    EXPECT_EQ(st.sensors.line_buffer, "");  // 38 bytes are no burst
    st.settings.no_gps = true;
    sensor(burst());
    gps_poll(st, pf, qeva::store);
    EXPECT_FALSE(pending());
    st.settings.no_gps = false;
    st.sensors.input_off = true;  // HSP or SPM chosen since the start
    gps_poll(st, pf, qeva::store);
    EXPECT_FALSE(pending());
}

TEST_F(GpsPoll, FloodIsTrimmedToTheNewestSentences) {
    std::string flood;
    while (length(flood) < 5000) flood += burst();
    sensor(flood);
    gps_poll(st, pf, qeva::store);
    EXPECT_TRUE(pending());
    // The port held over 5000 bytes. Old ones are dropped so that the fix comes from recent data
    // and the backlog cannot grow from poll to poll.
    EXPECT_LE(fake.serial.port(2).waiting(), 500);
}

TEST_F(GpsPoll, BadInputLeavesThePositionAndTheNextGoodSentenceIsTaken) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string noise;
    for (int i = 0; i < 2000; ++i) {
        char c = static_cast<char>(rng() & 0xFF);
        // Line ends are taken out so that the 2000 bytes form one unended line; zero bytes stay
        // in, and one is placed at index 100 for certain.
        if (c == '\r' || c == '\n') c = 0;
        noise += c;
    }
    noise[100] = 0;
    std::string bad_sum = kGga;
    // Only the last checksum digit changes, from 47 to 40, so the sentence is otherwise perfectly
    // good.
    set_mid(bad_sum, length(bad_sum), "0");
    const std::string junk[] = {
        noise,
        std::string(300, 'A') + "\r\n",
        "$GPGGA,123519,4807.038,N,011\r\n",
        "$GPGGA,123519,48\r\n",
        "$GPRMC,1235\r\n",
        "$GPVTG\r\n",
        "$\r\n",
        bad_sum + "\r\n",
        "$GPGGA," + std::string(300, ',') + "\r\n",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9," + std::string(280, '9') + "*00\r\n",
    };
    for (const std::string& j : junk) {
        sensor(j);
        // Each pass polls and then flushes, so a report wrongly left pending by one piece of junk
        // would reach the own record and be seen. The 31 seconds let the waiting time for a
        // pending report run out between passes.
        for (int pass = 0; pass < 3; ++pass) {
            pf.clock.sleep(31);
            gps_poll(st, pf, qeva::store);
            flush_pending_report(st, pf, qeva::store);
        }
        EXPECT_EQ(own_cols(26, 43), "3859.12N/07643.21W") << left(j, 40);
    }
    // The leading line end closes any unfinished line left by the junk, so the RMC starts on a
    // line of its own.
    sensor("\r\n" + kRmc + "\r\n" + kGsa + "\r\n");
    pf.clock.sleep(31);
    gps_poll(st, pf, qeva::store);
    EXPECT_EQ(own_cols(26, 43), "4807.03N/01131.00E");
}

TEST_F(GpsPoll, NoiseWithoutALineEndDoesNotSwallowTheNextSentence) {
    // Nothing separates the noise from the sentence, so its start has to be found inside the line.
    sensor(std::string(450, 'x') + kRmc + "\r\n" + kGsa + "\r\n");
    gps_poll(st, pf, qeva::store);
    EXPECT_EQ(own_cols(26, 43), "4807.03N/01131.00E");
}

// Lines are taken in order across reads of any size; only the bytes not yet taken count as
// waiting, and a line cut by the end of what has arrived waits for its end.
TEST_F(GpsPoll, SensorLinesComeWholeAcrossReads) {
    sensor(kGsa + "\r\n" + left(kRmc, 20));
    std::string line;
    ASSERT_TRUE(read_sensor_line(st, line));
    EXPECT_EQ(line, kGsa);
    ASSERT_TRUE(read_sensor_line(st, line));
    EXPECT_EQ(line, "") << "the LF of the CR LF";
    EXPECT_FALSE(read_sensor_line(st, line));
    EXPECT_EQ(sensor_bytes_waiting(st), 20);
    // The first 20 characters of the RMC are already held. The rest and its LF complete it, and
    // the 600 letters behind it must not pile up without limit.
    sensor(mid(kRmc, 21) + "\n" + std::string(600, 'x'));
    ASSERT_TRUE(read_sensor_line(st, line));
    EXPECT_EQ(line, kRmc);
    EXPECT_FALSE(read_sensor_line(st, line)) << "noise without a line end";
    EXPECT_LE(sensor_bytes_waiting(st), 512 + 128);
    sensor("\r" + kGsa + "\r");
    // The CR ends the old noise, so the first read returns what was kept of that and the second
    // returns the sentence.
    ASSERT_TRUE(read_sensor_line(st, line));
    ASSERT_TRUE(read_sensor_line(st, line));
    EXPECT_EQ(line, kGsa);
}

// Here the GPS shares the TNC's port, COM1 in the fake platform, and sentences go through the
// normal receive path instead of the poll.
class TncPortGps : public GpsTest {
protected:
    void SetUp() override {
        GpsTest::SetUp();
        st.settings.gps_on_sensor = 0;
        st.settings.gps_via_tnc = -1;  // SPM: the GPS's sentences mixed into the TNC's output
        st.tnc.tnc_port = fake.serial.shared(1);
    }
    void tnc(const std::string& line) {
        fake.serial.port(1).push(line + "\r");
        tnc_receive(st, pf);
    }
};

TEST_F(TncPortGps, GnGgaAndGnVtgMergeForTheOwnStation) {
    tnc("$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    EXPECT_TRUE(pending());
    tnc("$GNVTG,054.7,T,034.4,M,005.5,N,010.2,K");
    // The joined report is already in the station table although no flush was called: the receive
    // path stores it as soon as the VTG completes it.
    EXPECT_EQ(own_cols(26, 51), "4807.03N/01131.00Ey054/005");
    EXPECT_EQ(st.tnc.disposition, "LN2:");
    EXPECT_FALSE(pending());
}

TEST_F(TncPortGps, RmcStoredAfterTheLineAndNothingOnceSpmChosenUntilRestart) {
    tnc(kRmc);
    EXPECT_EQ(own_cols(45, 51), "084/022");
    // The record is put back first, so blank course columns afterwards prove that the second RMC
    // was ignored.
    st.tables.stations[0] = kOwnRecord;
    st.sensors.input_off = true;
    tnc(kRmc);
    EXPECT_EQ(own_cols(45, 51), "       ");
}

TEST_F(TncPortGps, VtgOfAnyTalkerJoinsAPendingReportInAnyMode) {
    st.settings.gps_via_tnc = 0;
    const std::string line = "QQ2BBB>QEVA:" + kGga;
    decode_nmea_sentence(st, pf, line, instr(line, ":"), pad("QQ2BBB", 10), st.tables.pending.record);
    // The pending report belongs to table entry 1, the sender. The VTG must join that entry, not
    // the own station's, even with the GPS setting off.
    ASSERT_EQ(st.tables.pending_own, 1);
    tnc("$GNVTG,054.7,T,034.4,M,005.5,N,010.2,K");
    EXPECT_EQ(mid(st.tables.stations[1], 45, 7), "054/005");
}

TEST_F(GpsPoll, DgpsPacketsAreRelayedToTheGpsWhenOn) {
    const std::string line = "QQ2BBB>DGPS:" + std::string("\x66\x40\x7f", 3);
    // 12 is the column of the colon; the three bytes after it are the data and must arrive
    // unchanged. With the relay off, only the notice appears on the screen.
    relay_dgps(st, pf, line, 12);
    EXPECT_EQ(fake.serial.port(2).written(), "");
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), 1), 60, 20), " DGPS ACTIVE ON FREQ");
    st.settings.dgps = -1;
    relay_dgps(st, pf, line, 12);
    EXPECT_EQ(fake.serial.port(2).written(), "\x66\x40\x7f");
}

TEST_F(GpsPoll, NmeaLogKeepsGoodGgaAndEveryRmc) {
    open_nmea_log(st, pf);
    // The name is made from the clock: 12:36 gives the four digits and the 23rd gives the
    // extension.
    EXPECT_EQ(st.sensors.nmea_log_name, "logs\\NMEA1236.23");
    own(kGga);
    own("$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
    own(kRmc);
    own("$GPRMC,123520,V,,,,,,,230394,,*39");
    std::string bad = kRmc;
    set_mid(bad, length(bad), "B");
    own(bad);
    const auto lines = pf.files.read_lines("LOGS\\NMEA1236.23");
    // Five sentences go in and three are kept. The GGA without a latitude and the RMC with a wrong
    // checksum are left out, while the void RMC is logged because its checksum holds.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "QQ0OWN    " + kGga);
    EXPECT_EQ(lines[1], "QQ0OWN    " + kRmc);
    open_nmea_log(st, pf);
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), 1), 17, 36),
              "LOG FILE logs\\NMEA1236.23 IS OPEN...");
    close_nmea_log(st, pf);
    EXPECT_FALSE(st.sensors.nmea_log_open);
}

TEST_F(GpsPoll, PeriodsDialogueRaisesTooShortPeriods) {
    // The keys answer both questions in turn: 2 is raised to the minimum of 5, and 8 to the
    // minimum of 10.
    for (const char* k : {"2", "\r", "8", "\r"}) pf.keyboard.push(k);
    ask_gps_periods(st, pf);
    EXPECT_EQ(st.settings.refresh_period, 5);
    EXPECT_EQ(st.settings.gps_tx_period, 10);
    // Enter alone keeps the first period at 5, and the second takes 600 as typed.
    for (const char* k : {"\r", "6", "0", "0", "\r"}) pf.keyboard.push(k);
    ask_gps_periods(st, pf);
    EXPECT_EQ(st.settings.refresh_period, 5);
    EXPECT_EQ(st.settings.gps_tx_period, 600);
    EXPECT_EQ(st.transmit.position_interval, 300);
}

}  // namespace
}  // namespace qeva::test
