/*
 * Checks how a query heard on the air moves this station's transmit times. The fixture first runs
 * the schedules until their next sends lie well ahead, then hands a query line to respond_to_query
 * and measures how far off the due times now are. Nothing is sent at that moment: a query just
 * brings the due times forward, and the transmit cycle sends later. The weather query is the one
 * test that runs on to see the frame go out.
 */
#include "transmit/queries.h"

#include <gmock/gmock.h>

#include "transmit/transmit_fixture.h"

namespace qeva::test {
namespace {

class QueryTest : public TransmitTest {
protected:
    void SetUp() override {
        TransmitTest::SetUp();
        st.maps.centre_lat = 39;
        // Positions go out near 0, 8, 26, 64 and 142 s, so at 200 s the next is about 100 s away.
        // A due time within 63 s therefore shows that the query moved it.
        run_for(200);  // the schedules are well past their first sends
    }
    void hear(const std::string& info) {
        const std::string line = "QQ2BBB>QEVA:" + info;
        // 12 is the length of "QQ2BBB>QEVA:", the part of the line before the query text.
        respond_to_query(st, pf, line, 12);
    }
    double ahead(float t) { return t - pf.clock.now(); }
};

TEST_F(QueryTest, WithoutAnAreaTheAnswerComesWithinAMinuteOnVhf) {
    for (int i = 0; i < 40; ++i) {
        // A new seed for each round gives a different but repeatable random delay.
        st.loop.rng.seed(static_cast<unsigned>(i + 1));
        hear("?QEVA?");
        EXPECT_GE(ahead(st.transmit.next_position_time), 4 - 1e-3);
        EXPECT_LE(ahead(st.transmit.next_position_time), 63 + 1e-3);
        EXPECT_FLOAT_EQ(st.transmit.next_beacon_time, st.transmit.next_position_time);
    }
}

TEST_F(QueryTest, WithoutAnAreaOnHfTheAnswerComesWithinTwoMinutes) {
    st.settings.hf = -1;
    double longest = 0;
    for (int i = 0; i < 60; ++i) {
        st.loop.rng.seed(static_cast<unsigned>(i + 1));
        hear("?QEVA?");
        const double a = ahead(st.transmit.next_position_time);
        EXPECT_GE(a, 8 - 1e-3);
        EXPECT_LE(a, 127 + 1e-3);
        longest = std::max(longest, a);
    }
    // At least one delay must pass the VHF limit of 63 s, or the HF setting could be ignored
    // unnoticed.
    EXPECT_GT(longest, 63);
}

// The query writes west as negative, so this area lies at 45 N 90 W, far more than 64 from a
// station near 39 N 76.5 W.
TEST_F(QueryTest, AreaThatExcludesTheStationChangesNothing) {
    const float pos = st.transmit.next_position_time, bcn = st.transmit.next_beacon_time;
    hear("?QEVA? 45.00,-90.0  , 64");
    EXPECT_FLOAT_EQ(st.transmit.next_position_time, pos);
    EXPECT_FLOAT_EQ(st.transmit.next_beacon_time, bcn);
}

TEST_F(QueryTest, AreaThatIncludesTheStationAnswersAsWithout) {
    hear("?QEVA? 39.10,-76.4  , 64");
    EXPECT_GE(ahead(st.transmit.next_position_time), 4 - 1e-3);
    EXPECT_LE(ahead(st.transmit.next_position_time), 63 + 1e-3);
}

// With an area this small on HF the random part falls away and the fixed 8 s remain.
TEST_F(QueryTest, SmallRadiusOnHfAnswersExactlyEightSecondsAhead) {
    st.settings.hf = -1;
    hear("?QEVA? 39.10,-76.4  , 200");
    EXPECT_NEAR(ahead(st.transmit.next_position_time), 8, 1e-3);
}

TEST_F(QueryTest, OwnObjectsFollowOneSecondApart) {
    const int a = add_entry("DRILL     211200 +211200/3901.00N/07631.00W/object");
    const int b = add_entry("FLAG      211200 +211200/3902.00N/07632.00W/object");
    const float later = static_cast<float>(pf.clock.now() + 900);
    st.tables.next_send[a] = st.tables.next_send[b] = later;
    st.settings.hf = -1;
    hear("?QEVA? 39.10,-76.4  , 200");  // answer at +8, objects from +12
    // The table index is the offset: object n goes at 12 + n seconds, so neighbouring records
    // follow one second apart and do not collide.
    EXPECT_NEAR(ahead(st.tables.next_send[a]), 12 + a, 1e-3);
    EXPECT_NEAR(ahead(st.tables.next_send[b]), 12 + b, 1e-3);
}

TEST_F(QueryTest, BadQueriesNeverMoveAnythingOutsideTheRules) {
    const char* lines[] = {
        "?QEVA?ab.cd,-xyz.w ,  r4",        // letters: an area at 0,0 that excludes the station
        "?QEVA? 39.00,-76.50 , 0",         // radius 0 includes nothing
        "?QEVA? 39.00,-76.50 , -64",       // nor a negative one
        "?QEVA?!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"
        "!!!!!!!!!!!!!!!!!!!!!!!!!!!!",
    };
    for (const char* info : lines) {
        // Read again for each line, so that a failure points at the query that caused it.
        const float pos = st.transmit.next_position_time;
        hear(info);
        EXPECT_FLOAT_EQ(st.transmit.next_position_time, pos) << info;
    }
    // A huge radius includes everyone: answered, within the usual minute.
    hear("?QEVA? 99999,-99999 , 99999999999999999999");
    EXPECT_LE(ahead(st.transmit.next_position_time), 63 + 1e-3);
}

TEST_F(QueryTest, WeatherQueryBringsThePositionNotTheBeacon) {
    const float bcn = st.transmit.next_beacon_time;
    const float interval = st.transmit.position_interval;
    weather_query(st, pf);
    EXPECT_LE(ahead(st.transmit.next_position_time), 10);
    EXPECT_GE(ahead(st.transmit.next_position_time), 0);
    EXPECT_FLOAT_EQ(st.transmit.next_beacon_time, bcn);
    EXPECT_FLOAT_EQ(st.transmit.position_interval, interval);
    // 11 s covers the whole ten-second window, and the beacon, due some 40 s later, stays out of
    // it.
    const auto sent = run_for(11);
    EXPECT_EQ(count(sent, "3900.00N/07630.00W"), 1);
    EXPECT_EQ(count(sent, "QEVA 7.0 on line."), 0);
}

}  // namespace
}  // namespace qeva::test
