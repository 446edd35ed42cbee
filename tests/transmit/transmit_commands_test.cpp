/*
 * Gives the transmit, beacon text and query commands their keys in advance and checks the frames
 * that reach the simulated TNC. Two rules run through the tests: a manual send leaves the due
 * times and intervals of the scheduler alone, and a second one within 8 s is refused. A test that
 * sends twice therefore moves the fake clock in between. Entering a new beacon text, in contrast,
 * does bring the schedule forward.
 */
#include "transmit/transmit_commands.h"

#include <gmock/gmock.h>

#include "platform/keyboard.h"
#include "transmit/queries.h"
#include "transmit/transmit_fixture.h"

namespace qeva::test {
namespace {

constexpr const char* kPosition = "3900.00N/07630.00W-Scenario station";

class CommandsTest : public TransmitTest {
protected:
    // Each string is one key press, whereas type() splits its text into single characters and ends
    // it with a return.
    void keys(std::initializer_list<std::string> ks) {
        for (const std::string& k : ks) fake.keyboard.push(k);
    }
    void type(const std::string& text) {
        for (char c : text) fake.keyboard.push(std::string(1, c));
        fake.keyboard.push("\r");
    }
    std::string row(int r) { return fake.screen.text_row(fake.screen.draw_page(), r); }
    // The count runs from the start of the simulator, so tests compare it with an earlier value.
    size_t frames() { return sim->transmitted().size(); }
};

TEST_F(CommandsTest, TransmitPositionSendsNowAndLeavesTheScheduleAlone) {
    // Lets the first sends happen, so the values saved below belong to a running schedule.
    run_for(30);  // first position and the next ones on their schedule
    const float due = st.transmit.next_position_time;
    const float interval = st.transmit.position_interval;
    const size_t before = frames();
    keys({"P"});
    transmit_command(st, pf);
    ASSERT_EQ(frames(), before + 1);
    EXPECT_THAT(sim->transmitted().back(), testing::HasSubstr(kPosition));
    EXPECT_FLOAT_EQ(st.transmit.next_position_time, due);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, interval);
    EXPECT_FALSE(st.transmit.manual);
    // "Transmitting..." was shown for its second and is gone: nothing is left on the prompt row.
    EXPECT_EQ(row(st.loop.screen_rows - 2), space(80));
}

TEST_F(CommandsTest, ManualBeaconAndObjectsChangeNoTimer) {
    run_for(10);
    const int n = add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    // Not due for another 500 s, so the object frame at the end can come only from the O command.
    st.tables.next_send[n] = static_cast<float>(pf.clock.now() + 500);
    st.tables.resend_interval[n] = 100;
    const float beacon_due = st.transmit.next_beacon_time;
    keys({"B"});
    transmit_command(st, pf);
    // Gets past the 8 s guard, without which the O would be refused.
    fake.clock.advance(9);
    keys({"O"});
    transmit_command(st, pf);
    EXPECT_FLOAT_EQ(st.transmit.next_beacon_time, beacon_due);
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, 242);
    EXPECT_FLOAT_EQ(st.tables.resend_interval[n], 100);
    EXPECT_THAT(sim->transmitted().back(), testing::HasSubstr("DRILL    *"));
}

TEST_F(CommandsTest, SecondTransmitWithinEightSecondsIsRefused) {
    keys({"P"});
    transmit_command(st, pf);
    const size_t before = frames();
    fake.clock.advance(5);
    keys({"P"});
    transmit_command(st, pf);
    EXPECT_EQ(frames(), before);
    EXPECT_THAT(row(st.loop.screen_rows - 2),
                testing::HasSubstr(
                    "XMT aborted.  You are transmitting too rapidly.  (Wait 8 secs)..."));
    // The refused one does not restart the guard: 8 s after the first is soon enough.
    fake.clock.advance(3.5);
    // 5 + 3.5 = 8.5 s after the first send, but only 3.5 s after the refusal.
    keys({"P"});
    transmit_command(st, pf);
    EXPECT_EQ(frames(), before + 1);
}

class MidnightCommandsTest : public CommandsTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that the simulator and the first transmit times start
        // from this time of day.
        fake.clock.reset(DateTime{2026, 12, 21, 23, 59, 57});
        CommandsTest::SetUp();
    }
};

TEST_F(MidnightCommandsTest, GuardCountsAcrossMidnight) {
    keys({"P"});
    transmit_command(st, pf);
    const size_t before = frames();
    // 23:59:57 plus 4 s is 00:00:01. As seconds of the day that is 1 against 86397, and a plain
    // subtraction would give -86396 where the guard has to see 4.
    fake.clock.advance(4);  // past midnight, less than 8 s later
    keys({"P"});
    transmit_command(st, pf);
    EXPECT_EQ(frames(), before);
    fake.clock.advance(5);
    keys({"P"});
    transmit_command(st, pf);
    EXPECT_EQ(frames(), before + 1);
}

TEST_F(CommandsTest, NewBeaconTextGoesOutAtTheNextCycle) {
    st.tables.receipt_time = "211305 ";
    st.tables.own_stamp = "@211305/";
    type("Net tonight at 8");
    enter_beacon_text(st, pf);
    EXPECT_EQ(rtrim(st.tables.heard[0]), "QQ0OWN-9  211305 @211305/Net tonight at 8");
    // The short interval and a due time that has already come make the next cycle send the text,
    // without the command sending it itself.
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, 8);
    EXPECT_LE(st.transmit.next_beacon_time, pf.clock.now());
    EXPECT_EQ(rtrim(st.tables.beacon_log[1]), rtrim(st.tables.heard[0]));
    fake.clock.advance(1);
    const auto sent = run_for(2);
    // Two cycles run here and the text goes out once: the send has moved the interval from 8 to
    // 18, so the second cycle finds nothing due.
    EXPECT_EQ(count(sent, "@211305/Net tonight at 8"), 1);
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, 18);
}

TEST_F(CommandsTest, EmptyBeaconAnswerChangesNothing) {
    const std::string before = st.tables.heard[0];
    const float interval = st.transmit.beacon_interval;
    type("");
    enter_beacon_text(st, pf);
    EXPECT_EQ(st.tables.heard[0], before);
    EXPECT_FLOAT_EQ(st.transmit.beacon_interval, interval);
}

TEST_F(CommandsTest, GridLocatorStaysInPlaceAndTheTextBecomesTheComment) {
    st.settings.grid_square = true;
    set_mid(st.tables.heard[0], 18, "[FM18LV]");
    type("Portable");
    enter_beacon_text(st, pf);
    // The locator fills columns 18 to 25 and the text follows from 26. In the station record the
    // position and symbol take columns 26 to 44, so the comment starts at 45.
    EXPECT_EQ(mid(st.tables.heard[0], 18, 16), "[FM18LV]Portable");
    EXPECT_EQ(rtrim(mid(st.tables.stations[0], 45)), "Portable");
}

TEST_F(CommandsTest, CallSignQueryGoesOutTwice) {
    type("qq5eee");
    query_command(st, pf);
    EXPECT_EQ(st.transmit.query_text, "QQ5EEE   :?QEVA?");
    // One call more than the two sends expected, to show that the query stops by itself. The typed
    // call sign is put in capitals and padded to nine columns.
    for (int i = 0; i < 3; ++i) send_pending_query(st, pf);
    EXPECT_EQ(count(run_for(0.5), ""), 0);
    int sent = 0;
    for (const std::string& f : sim->transmitted()) sent += f == "QQ5EEE   :?QEVA?";
    EXPECT_EQ(sent, 2);
}

TEST_F(CommandsTest, RadiusQueryNamesTheCursorArea) {
    st.maps.cursor_lat = 39.0123f;
    st.maps.cursor_lon = 76.5f;
    type("");
    query_command(st, pf);
    // West is positive in the station and negative in the text, so 76.5 becomes -76.5, and 39.0123
    // is cut to two decimals. An empty answer gives a radius of 64, or 4096 once hf is set.
    EXPECT_EQ(st.transmit.query_text, "?QEVA? 39.01,-76.5  , 64");
    st.settings.hf = -1;
    type("200");
    query_command(st, pf);
    EXPECT_EQ(st.transmit.query_text, "?QEVA? 39.01,-76.5  , 200");
    type("");
    query_command(st, pf);
    EXPECT_EQ(st.transmit.query_text, "?QEVA? 39.01,-76.5  , 4096");
}

TEST(QueryText, RadiusQueryReadsBackAsTheCursorAndRadius) {
    struct Case {
        double lat, lon, radius;
    };
    // The cases cover both signs of latitude and longitude and a position near zero, where a lost
    // sign or leading digit would show.
    const Case cases[] = {{39.01, 76.5, 64}, {-33.86, -151.2, 500}, {0.5, 0.25, 4096}};
    for (const Case& c : cases) {
        const std::string line = "QQ2BBB>QEVA:" + radius_query_text(c.lat, c.lon, c.radius);
        // The header "QQ2BBB>QEVA:" is 12 characters long, so 12 is the offset at which the query
        // text begins.
        const QueryArea a = parse_query_area(line, 12);
        ASSERT_TRUE(a.has_area) << line;
        EXPECT_NEAR(a.lat, c.lat, 0.01) << line;
        EXPECT_NEAR(a.lon, c.lon, 0.01) << line;
        EXPECT_EQ(a.radius, c.radius) << line;
    }
    EXPECT_FALSE(parse_query_area("QQ2BBB>QEVA:?QEVA?", 12).has_area);
}

}  // namespace
}  // namespace qeva::test
