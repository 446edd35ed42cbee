/*
 * Runs the transmit scheduler on a fake clock and checks what reaches the simulated TNC and when.
 * Most tests set up the station's records, call run_for, then count frames holding a given text or
 * compare the gaps between them with a list. Position, beacon and objects each have a due time and
 * an interval in the station's state; a send moves the due time on by the interval and lengthens
 * it up to a limit. The later tests check how the packet texts are built and what happens to the
 * due times at midnight.
 */
#include "transmit/transmit_cycle.h"

#include <gmock/gmock.h>

#include "tnc/tnc_hooks.h"
#include "transmit/own_objects.h"
#include "transmit/own_packets.h"
#include "transmit/transmit_fixture.h"

namespace qeva::test {
namespace {

// Both texts leave out the time stamp, so a refreshed stamp does not break the match.
constexpr const char* kPosition = "3900.00N/07630.00W-Scenario station";
constexpr const char* kBeacon = "QEVA 7.0 on line.";

using ScheduleTest = TransmitTest;

// The interval doubles and gains 2: 8, 18, 38 and on to 638. The next would be 1278, so the limit
// of 1200 applies. The gaps listed add up to 3656 s, within the run.
TEST_F(ScheduleTest, UnchangedPositionGapsDoubleUpToTheMaximumPeriod) {
    const auto frames = run_for(5000);
    expect_gaps(gaps(frames, kPosition), {8, 18, 38, 78, 158, 318, 638, 1200, 1200});
}

// The same rule from 120 gives 242, 486, 974 and 1950; then 3902 is cut to 2400.
TEST_F(ScheduleTest, BeaconGapsDoubleUpToTwiceTheMaximumPeriod) {
    const auto frames = run_for(10500);
    expect_gaps(gaps(frames, kBeacon), {242, 486, 974, 1950, 2400, 2400});
}

TEST_F(ScheduleTest, FirstPositionCountsAsChangedAndTheNextBeaconCarriesIt) {
    run_for(10);
    EXPECT_EQ(st.transmit.last_position_text, "@211200/" + std::string(kPosition));
    // A changed position is queued as the TNC's new beacon text, with the leading @ of the stamp
    // turned into a slash. It waits there for the next beacon, near 242 s, which the second run
    // passes.
    EXPECT_EQ(st.tnc.queued_command, "BT /211200/" + std::string(kPosition));
    run_for(250);
    EXPECT_EQ(sim->setting("BTEXT"), "/211200/" + std::string(kPosition));
    EXPECT_TRUE(st.tnc.queued_command.empty());
}

// Objects grow more slowly than positions: 8 times 1.5 plus 2 is 14, then 23, then 36.5. After
// 1033.97 the result would be about 1553, so 1200 applies. The mark is + in the table but * on the
// air.
TEST_F(ScheduleTest, OwnObjectGapsGrowByHalfPlusTwo) {
    const int n = add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    const auto frames = run_for(7000);
    const auto g = gaps(frames, "DRILL    *211200/3901.00N/07631.00W/object");
    expect_gaps(g, {14, 23, 36.5, 56.75, 87.125, 132.69, 201.03, 303.55, 457.32, 687.98,
                    1033.97, 1200, 1200});
    EXPECT_FLOAT_EQ(st.tables.resend_interval[n], 1200);
}

TEST_F(ScheduleTest, KilledObjectGoesOutMarkedKilledAndQuitObjectsStaySilent) {
    const int live = add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    const int other = add_entry("ACCIDENT  211200 *092345/3859.11N/07629.11W>Car fire");
    run_for(3);
    ASSERT_TRUE(kill_object(st, pf, live));
    // Column 18 holds * for an object received from another station, and + for one of our own;
    // just the latter can be killed here.
    EXPECT_FALSE(kill_object(st, pf, other));  // not an own object
    auto frames = run_for(3);
    EXPECT_EQ(count(frames, "DRILL    _211200/3901.00N"), 1);
    // Killing restarts the interval at 8, and the first killed report makes it 14. Without the
    // restart it would be 23 by now.
    EXPECT_FLOAT_EQ(st.tables.resend_interval[live], 14);

    ASSERT_TRUE(uplink_object(st, pf, other));
    // Quitting comes before the scheduler runs again, so the uplinked object must not get out even
    // once.
    ASSERT_TRUE(quit_uplink(st, other));
    frames = run_for(400);
    EXPECT_EQ(count(frames, "ACCIDENT"), 0);
    // A killed object keeps being repeated on the growing schedule, so stations that missed the
    // first report can still hear it.
    EXPECT_GT(count(frames, "DRILL    _"), 2);
}

// Uplinking turns the @ of a station report into the + of an own object, which puts the record on
// the object schedule.
TEST_F(ScheduleTest, UplinkedStationGoesOutAsALiveObjectAtOnce) {
    const int n = add_entry("QQ2BBB    211200 @211200/3859.11N/07629.11W>Mobile");
    run_for(3);
    ASSERT_TRUE(uplink_object(st, pf, n));
    EXPECT_EQ(mid(st.tables.stations[n], 18, 1), "+");
    const auto frames = run_for(2);
    EXPECT_EQ(count(frames, "QQ2BBB   *211200/3859.11N/07629.11W>Mobile"), 1);
}

TEST_F(ScheduleTest, NetconSendsEachReceivedObjectInTurnAsLive) {
    const int a = add_entry("REGATTA   211200 *211203/3858.50N/07628.90W/Race start line");
    add_entry("QQ2BBB    211200 @211200/3859.11N/07629.11W>Mobile");
    const int c = add_entry("BUOY-4    211200 *211203/3858.00N/07628.00W/Buoy");
    // Due times far in the future make sure that the frames come from the netcon cycle alone.
    st.tables.next_send[a] = st.tables.next_send[c] = 1e6;
    st.ui.netcon_pointer = 1;
    st.ui.netcon_period = 10;
    size_t seen = sim->transmitted().size();
    std::vector<std::string> sent;
    for (int i = 0; i < 5; ++i) {
        // One second more than the period of 10, so each round is due. With the pointer at 1 the
        // first out is BUOY-4; the station between the two objects is passed over and the turn
        // wraps round to REGATTA.
        fake.clock.advance(11);
        run_netcon_cycle(st, pf);
        for (; seen < sim->transmitted().size(); ++seen) sent.push_back(sim->transmitted()[seen]);
    }
    EXPECT_THAT(sent, testing::ElementsAre(
                          "BUOY-4   *211203/3858.00N/07628.00W/Buoy",
                          "REGATTA  *211203/3858.50N/07628.90W/Race start line",
                          "BUOY-4   *211203/3858.00N/07628.00W/Buoy",
                          "REGATTA  *211203/3858.50N/07628.90W/Race start line",
                          "BUOY-4   *211203/3858.00N/07628.00W/Buoy"));
    EXPECT_FLOAT_EQ(st.tables.next_send[a], 1e6);  // sent for the owner: no own schedule
    EXPECT_EQ(mid(st.tables.stations[a], 18, 1), "*");
}

// Hearing the own packet repeated shows that it got out, so both schedules go straight to 1200,
// skipping the short gaps. For the beacon that is below its usual limit of 2400.
TEST_F(ScheduleTest, OwnPacketDigipeatedRestartsBothAtTheMaximumPeriod) {
    run_for(30);
    own_packet_digipeated(st, pf);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, 1200);
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, 1200);
    EXPECT_NEAR(st.transmit.next_position_time - pf.clock.now(), 1200, 1e-2);
    EXPECT_NEAR(st.transmit.next_beacon_time - pf.clock.now(), 1200, 1e-2);
}

TEST_F(ScheduleTest, UplinksOffSendsNoObjects) {
    add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    st.settings.uplinks = false;
    EXPECT_EQ(count(run_for(60), "DRILL"), 0);
    EXPECT_FALSE(st.transmit.object_sent);
}

// The slots near 0 and 242 s pass in silence but still count, taking the interval from 120 to 242
// and then 486.
TEST_F(ScheduleTest, SlaveSendsNeitherBeaconNorPositionWhileTheBeaconIntervalGrows) {
    st.mode = -1;
    const auto frames = run_for(300);
    EXPECT_EQ(count(frames, kPosition), 0);
    EXPECT_EQ(count(frames, kBeacon), 0);
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, 486);
}

TEST_F(ScheduleTest, UnknownOwnPositionIsNotSentButTheScheduleRuns) {
    // Seventeen columns from 26 are latitude and longitude without the final W. Slots near 0, 8
    // and 26 s still pass, which leaves the interval at 38.
    set_mid(st.tables.stations[0], 26, 17, "0000.00N/00000.00");
    const auto frames = run_for(40);
    EXPECT_EQ(count(frames, "0000.00N"), 0);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, 38);
}

TEST_F(ScheduleTest, TransmittingOffSendsNothing) {
    st.settings.transmit = false;
    EXPECT_TRUE(run_for(300).empty());
}

TEST_F(ScheduleTest, WithoutATncPortNothingIsSentAndNothingWaits) {
    st.settings.tnc_port = "NONE";
    const double start = run_time();
    run_transmit_scheduler(st, pf);
    EXPECT_LT(run_time() - start, 0.01);
    EXPECT_TRUE(sim->transmitted().empty());
}

TEST_F(ScheduleTest, MovingGpsStationKeepsTheSensorPeriod) {
    st.settings.gps_on_sensor = -1;
    st.settings.gps_tx_period = 60;
    run_for(10);
    // The first position counts as changed, and a change holds the interval at the sensor period.
    // The new latitude does so again for the second send. The third finds nothing changed and
    // gives 60 doubled plus 2, which is 122.
    EXPECT_FLOAT_EQ(st.transmit.position_interval, 60);
    set_mid(st.tables.stations[0], 26, 8, "3900.50N");
    run_for(60);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, 60);
    run_for(65);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, 122);
}

TEST_F(ScheduleTest, StationStandingStillRefreshesItsTimeStamp) {
    st.tables.own_stamp = "@211305/";
    run_for(5);
    EXPECT_EQ(mid(st.tables.stations[0], 11, 15), "211305 @211305/");
    EXPECT_EQ(left(st.transmit.last_position_text, 8), "@211305/");
}

// The time stamp must not count: a station standing still has its stamp refreshed, and would look
// changed at each send, so its gaps could not grow.
TEST(PositionChange, OnlyTheColumnsThatMatterCount) {
    const std::string base = "@211200/3900.00N/07630.00W>090/045/A=000100 Mobile station";
    struct Case {
        const char* what;
        int col;
        const char* text;
        bool changed;
    };
    const Case cases[] = {
        {"time stamp", 2, "211201", false},
        {"latitude", 8, "3900.01N", true},
        {"symbol", 27, "-", true},
        {"speed", 39, "046", true},
        {"altitude field", 42, "A=000200", false},
        {"comment", 53, "Parked", true},
    };
    for (const Case& c : cases) {
        std::string t = base;
        set_mid(t, c.col, c.text);
        EXPECT_EQ(position_changed(t, base), c.changed) << c.what;
    }
    EXPECT_TRUE(position_changed(base, ""));
}

// The table gives the name ten columns but the packet nine, with the mark in the tenth, so the
// last E is lost. A live + goes out as *, a killed _ as it is.
TEST(OwnPackets, ObjectTextTakesNineCharactersOfTheName) {
    const std::string rec = pad("OBJECTNAME211200 +211200/3901.00N/07631.00W/object", 80);
    EXPECT_EQ(object_text(rec, '+'), "OBJECTNAM*211200/3901.00N/07631.00W/object");
    EXPECT_EQ(object_text(rec, '_'), "OBJECTNAM_211200/3901.00N/07631.00W/object");
}

// Blanks within a position become zeros, and a missing decimal point is put back: "3900   N" gives
// "3900.00N" and "07630.5 W" gives "07630.50W". Text that is no position, such as the comment
// after a locator, keeps its blanks.
TEST(OwnPackets, PositionsGoOutWithEveryDigit) {
    const std::string rec = pad("(OWN)A1   211200 +211200/3900   N/07630   WoFade point", 80);
    EXPECT_EQ(object_text(rec, '+'), "(OWN)A1  *211200/3900.00N/07630.00WoFade point");
    const std::string own = pad("QQ0OWN    211200 @211200/3830   N/07630.5 W-Home", 80);
    EXPECT_EQ(position_text(own), "@211200/3830.00N/07630.50W-Home");
    EXPECT_EQ(fill_position_blanks("[FM18LV]  Home station", 9), "[FM18LV]  Home station");
}

// Course and speed fill columns 45 to 51 as ddd/ddd. The antenna data in PHG5130, or a % among the
// digits, make the field something else, and the speed is then 0.
TEST(OwnPackets, SpeedIsZeroWithoutACourseSpeedFieldOrWithPhg) {
    EXPECT_EQ(own_speed(pad("X         211200 @211200/3900.00N/07630.00W>090/045", 80)), 45);
    EXPECT_EQ(own_speed(pad("X         211200 @211200/3900.00N/07630.00W>PHG5130", 80)), 0);
    EXPECT_EQ(own_speed(pad("X         211200 @211200/3900.00N/07630.00W>090/%45", 80)), 0);
    EXPECT_EQ(own_speed(pad("X         211200 @211200/3900.00N/07630.00W-Home", 80)), 0);
}

// The locator stands in for the 18-column position, and the symbol goes with it, so the comment
// follows directly.
TEST(OwnPackets, GridSquareReportHasNoLatitudeOrLongitude) {
    const std::string rec = pad("QQ0OWN    211200 [FM18LV]3900.00N/07630.00W-Home station", 80);
    EXPECT_EQ(grid_position_text(rec), "[FM18LV]Home station");
}

// A station started ten minutes before midnight: after midnight every schedule restarts at its
// interval, so the next position goes out 318 s and the next beacon 486 s after midnight.
class MidnightTest : public TransmitTest {
protected:
    MidnightTest() : TransmitTest(DateTime{2026, 12, 21, 23, 50, 0}) {}
};

TEST_F(MidnightTest, SchedulesRestartAtTheirIntervals) {
    set_first_transmit_times(st, pf);
    auto frames = run_for(1300);
    double first_position = -1, first_beacon = -1;
    // Frame times count from the start of the run, not the time of day, so midnight is at 600 s.
    // The last position before it goes near 300 s and leaves the interval at 318; the last beacon,
    // near 242 s, leaves 486. The due times set before midnight would lie beyond 86400, which the
    // clock does not reach.
    const double midnight = 600;
    for (const SentFrame& f : frames) {
        if (f.at < midnight) continue;
        if (first_position < 0 && f.text.find(kPosition) != std::string::npos) first_position = f.at;
        if (first_beacon < 0 && f.text.find(kBeacon) != std::string::npos) first_beacon = f.at;
    }
    EXPECT_NEAR(first_position - midnight, 318.5, 0.75);
    EXPECT_NEAR(first_beacon - midnight, 486.5, 0.75);
}

TEST_F(MidnightTest, ObjectsRestartAtTheirResendIntervals) {
    const int n = add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    run_for(590);
    // By 590 s the object has last gone out near 551 s, and the interval is about 304. The due
    // time must fall to about that value; left alone it would be some 86655.
    const float interval = st.tables.resend_interval[n];
    run_for(20);
    EXPECT_LT(st.tables.next_send[n], interval + 1);
    // Shows that the clock really did start again at 0 during the run.
    EXPECT_LT(pf.clock.now(), 100);
}

}  // namespace
}  // namespace qeva::test
