/*
 * Checks which steps a pass of the main loop runs, in what order and under which conditions, with
 * recorders in place of the real steps. Each recorder notes its name and does only the side effect
 * the loop depends on, such as emptying the port or moving the time of the last run.
 * main_loop_pass returns whether any work was done; run_main_loop repeats passes until a quit and
 * idles between quiet ones. Times come from the virtual clock, so an hour passes in moments.
 */
#include "control/main_loop.h"
#include "core/sensor_devices.h"

#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

#include "control/periodic_tasks.h"
#include "control/loop_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::ElementsAre;

// Records which steps ran, in order; the waiting counts are set by the test.
struct Recorder {
    std::vector<std::string> calls;
    // The loop is told these counts in place of the fake ports' own, so a test can set the number
    // of waiting bytes directly.
    int tnc_waiting = 0;
    int sensor_waiting = 0;
    // When false, the receive step runs but leaves its bytes waiting.
    bool receiver_drains = true;
    // When false, the weather and DF readers run but leave the pending record as it was.
    bool reader_fills = true;
};
// The steps keep the pointer, so the recorder must outlive them; the fixture declares it first for
// that reason.
LoopSteps recording_steps(Recorder* rec) {
    LoopSteps s{};
    s.periodic_tasks = [rec](Station& st, Platform& pf) {
        rec->calls.push_back("periodic");
        // Moves the time on as the loop expects of this step. Otherwise the tasks would be due
        // again on every pass.
        st.loop.last_periodic = pf.clock.now();
    };
    s.flush_pending_report = [rec](Station&, Platform&) { rec->calls.push_back("flush"); };
    s.tnc_receive = [rec](Station& st, Platform&) {
        rec->calls.push_back("receive");
        if (rec->receiver_drains) {
            rec->tnc_waiting = 0;
            st.tnc.held_lines.clear();
        }
    };
    s.read_mouse = [rec](Station&, Platform&) { rec->calls.push_back("mouse"); };
    s.key_handling = [rec](Station& st, Platform& pf) {
        rec->calls.push_back("keys");
        // Takes one key for each pass, and q stands for the command that quits.
        std::string k = pf.keyboard.inkey();
        if (k == "q") st.loop.quit = true;
    };
    s.gps_poll = [rec](Station&, Platform&) { rec->calls.push_back("gps"); };
    s.hsp_switching = [rec](Station&, Platform&) { rec->calls.push_back("hsp"); };
    s.read_weather_station = [rec](Station& st, Platform&) {
        rec->calls.push_back("wx");
        // The own station's record in the pending slot is the sign that there is something to
        // store.
        if (rec->reader_fills) st.tables.pending.record = st.tables.stations[0];
    };
    s.read_df_bearing = [rec](Station& st, Platform&, double) {
        rec->calls.push_back("df");
        if (rec->reader_fills) st.tables.pending.record = st.tables.stations[0];
    };
    s.store_buffer = [rec](Station& st, Platform&) {
        // The number is the value of tables.current at the moment of the call, so "store0" also
        // shows which table was selected.
        rec->calls.push_back("store" + std::to_string(static_cast<int>(st.tables.current)));
    };
    s.export_streets = [rec](Station&, Platform&) { rec->calls.push_back("streets"); };
    s.tnc_waiting = [rec](Station&) { return rec->tnc_waiting; };
    s.sensor_waiting = [rec](Station&) { return rec->sensor_waiting; };
    return s;
}

class MainLoopTest : public LoopTest {
protected:
    Recorder r;
    LoopSteps steps = recording_steps(&r);
    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN", 80);
        st.tnc.tnc_port = fake.serial.open(1, "9600");
        st.loop.last_periodic = fake.clock.now();  // periodic tasks not due
        // Fresh times here keep weather and GPS work from being overdue at the start; a test that
        // wants it due sets the time back.
        st.loop.last_wx_read = fake.clock.now();
        st.sensors.last_fix = fake.clock.now();
    }
    bool pass() { return main_loop_pass(st, pf, steps); }
};

TEST_F(MainLoopTest, APassRunsItsStepsInOrder) {
    st.settings.gps_on_sensor = -1;
    st.settings.mouse = "-1";
    st.settings.klynas = -1;
    // Far enough in the past to make the periodic tasks due at once. The settings above switch on
    // the optional steps, so that one pass shows their places in the order.
    st.loop.last_periodic = -1e9;
    st.sensors.last_fix = fake.clock.now() - 31;
    r.tnc_waiting = 40;
    r.sensor_waiting = 3;
    EXPECT_TRUE(pass());
    EXPECT_THAT(r.calls, ElementsAre("periodic", "flush", "receive", "mouse", "keys", "gps",
                                     "streets"));
}

TEST_F(MainLoopTest, QuietPassOnlyFlushesAndReadsKeys) {
    // False means that the pass found no work, although two steps ran: flushing and looking for a
    // key do not count by themselves.
    EXPECT_FALSE(pass());
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys"));
}

TEST_F(MainLoopTest, KeysAreTimedOnTheClock) {
    // Moves away from the start time, so that a key stamped with an old time would be noticed.
    fake.clock.advance(7);
    pass();
    pf.keyboard.push("x");
    pf.keyboard.inkey();
    EXPECT_EQ(pf.keyboard.last_key_time(), fake.clock.now());
}

TEST_F(MainLoopTest, LastErrorIsClearedEveryPass) {
    st.loop.last_error = 53;
    pass();
    EXPECT_EQ(st.loop.last_error, 0);
}

TEST_F(MainLoopTest, TncIsReadOnlyWithMoreThanNineBytesOnAPortInUse) {
    struct Case {
        int waiting;
        float in_use;
        std::string interface;
        bool open;
        bool receives;
        bool held = false;  // a packet held by a command exchange
    };
    // Ten waiting bytes are read and nine are not. A held packet is reason enough with no bytes at
    // all, as the sixth row shows, but not when the TNC is out of use. KISS or a closed port rules
    // out reading whatever is waiting.
    const Case cases[] = {
        {10, -1, "TNC", true, true},   {9, -1, "TNC", true, false},
        {40, 0, "TNC", true, false},   {40, -1, "KISS", true, false},
        {40, -1, "TNC", false, false}, {0, -1, "TNC", true, true, true},
        {0, 0, "TNC", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        r.calls.clear();
        r.tnc_waiting = c.waiting;
        // Cleared for each row, because only a receive step that runs empties the list.
        st.tnc.held_lines.clear();
        if (c.held) st.tnc.held_lines.push_back("QQ2BBB>QEVA:!3901.00N/07631.00W-");
        st.settings.tnc_in_use = c.in_use;
        st.settings.interface_type = c.interface;
        if (!c.open) st.tnc.tnc_port.reset();
        pass();
        bool received = std::find(r.calls.begin(), r.calls.end(), "receive") != r.calls.end();
        EXPECT_EQ(received, c.receives);
        if (!c.open) st.tnc.tnc_port = fake.serial.open(1, "9600");
    }
}

TEST_F(MainLoopTest, AReceiverThatTakesNothingDoesNotCountAsWork) {
    // The receive step runs, but its 20 bytes are still there afterwards, so the pass reports no
    // work. With the bytes taken it reports work.
    r.tnc_waiting = 20;
    r.receiver_drains = false;
    EXPECT_FALSE(pass());
    r.receiver_drains = true;
    EXPECT_TRUE(pass());
}

TEST_F(MainLoopTest, DeviceServiceTakesTheFirstMatchingCaseOnly) {
    struct Case {
        float gps, hsp, wx, df;
        bool no_gps;
        std::vector<std::string> expect;
    };
    // The order of rank is GPS, HSP, weather, DF: the rows switch off one after the other from the
    // top, and the next one takes over. With no_gps set none of them runs, even with all four
    // configured. Only weather and DF lead to a store.
    const Case cases[] = {
        {-1, -1, -1, 0, false, {"gps"}},
        {0, -1, -1, 0, false, {"hsp"}},
        {0, 0, -1, 0, false, {"wx", "store0"}},
        {0, 0, 0, -1, false, {"df", "store0"}},
        {-1, -1, -1, -1, true, {}},
        {0, 0, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        r.calls.clear();
        st.settings.gps_on_sensor = c.gps;
        st.settings.hsp = c.hsp;
        st.settings.weather_station = c.wx;
        st.settings.df_unit = c.df;
        st.settings.no_gps = c.no_gps;
        // Makes the weather reading due in every row, so that its absence is due to the rank and
        // not to the time.
        st.loop.last_wx_read = fake.clock.now() - 100;
        r.sensor_waiting = 2;
        pass();
        std::vector<std::string> device(r.calls.begin() + 2, r.calls.end());  // after flush, keys
        EXPECT_EQ(device, c.expect);
    }
}

TEST_F(MainLoopTest, WeatherIsReadOncePerRefreshPeriodWithBytesWaiting) {
    st.settings.weather_station = -1;
    st.settings.refresh_period = 20;
    r.sensor_waiting = 1;
    st.loop.last_wx_read = fake.clock.now() - 25;
    pass();
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys"));  // one byte is not enough
    // The pass with one byte did not use up the period: without setting the time again, the
    // reading happens as soon as enough bytes wait.
    r.sensor_waiting = 5;
    r.calls.clear();
    pass();
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys", "wx", "store0"));
    r.calls.clear();
    // Ten seconds is less than the period of 20, so no second reading. The recorder does not touch
    // last_wx_read, so the loop itself must have noted the time of the reading.
    fake.clock.advance(10);
    // Ten seconds would also make the periodic tasks due, which would disturb the list checked
    // below.
    st.loop.last_periodic = fake.clock.now();
    pass();
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys"));
}

TEST_F(MainLoopTest, AReaderThatLeftNoOwnRecordStoresNothing) {
    st.settings.weather_station = -1;
    st.loop.last_wx_read = fake.clock.now() - 100;
    r.sensor_waiting = 5;
    r.reader_fills = false;
    // The loop has to compare the record with the own station, since a pending slot that is merely
    // not empty may hold someone else's packet.
    st.tables.pending.record = pad("QQ2BBB", 80);  // left over from a received packet
    pass();
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys", "wx"));
}

TEST_F(MainLoopTest, PeriodicTasksRunAfterMoreThanFiveSeconds) {
    // Exactly five seconds is not yet due; 5.01 is.
    fake.clock.advance(5);
    pass();
    EXPECT_THAT(r.calls, ElementsAre("flush", "keys"));
    fake.clock.advance(0.01);
    r.calls.clear();
    pass();
    EXPECT_THAT(r.calls, ElementsAre("periodic", "flush", "keys"));
}

TEST_F(MainLoopTest, PeriodicTasksAreDueAgainAfterMidnight) {
    // The clock counts seconds of the day and starts again at 86400. From 86398 to 4 is 6 seconds,
    // which is due; to 2 it is 4, which is not. A plain difference would be negative and hold the
    // tasks back for a day.
    st.loop.last_periodic = 86398;
    EXPECT_TRUE(periodic_tasks_due(st, 4));
    EXPECT_FALSE(periodic_tasks_due(st, 2));
}

TEST_F(MainLoopTest, AKeyCountsAsWork) {
    fake.keyboard.push("x");
    EXPECT_TRUE(pass());
    EXPECT_FALSE(fake.keyboard.pending());
}

TEST_F(MainLoopTest, LoopEndsOnQuitKeyAndOnQuitRequest) {
    fake.keyboard.push("q");
    run_main_loop(st, pf, steps);
    EXPECT_TRUE(st.loop.quit);

    Station other;
    // The second way out: the platform asks for the quit, and the new station's own quit flag was
    // never set.
    pf.quit_requested = true;
    run_main_loop(other, pf, steps);  // returns at once
    SUCCEED();
}

TEST_F(MainLoopTest, IdleLoopRunsPeriodicTasksEveryFiveVirtualSeconds) {
    // Stop after one virtual hour by the idle hook.
    struct Stop {};
    const double start = fake.clock.elapsed();
    // The hook takes over the passing of time, so it must advance the clock itself. Throwing from
    // it is the way out of a loop that would otherwise not end.
    fake.clock.set_idle_hook([&](double max) {
        EXPECT_GT(max, 0);
        EXPECT_LE(max, 1.0);
        if (fake.clock.elapsed() - start >= 3600) throw Stop{};
        fake.clock.advance(max);
    });
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_THROW(run_main_loop(st, pf, steps), Stop);
    auto took = std::chrono::steady_clock::now() - t0;
    int periodic = static_cast<int>(std::count(r.calls.begin(), r.calls.end(), "periodic"));
    // A run is due only after more than five seconds, so an hour holds at most 720. The lower
    // bound of 600 allows gaps of up to six seconds, that is, one idle step too many.
    EXPECT_GE(periodic, 3600 / 6);
    EXPECT_LE(periodic, 3600 / 5);
    // Measured in real time: a loop that spun without idling would take longer.
    EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(IdleBudget, ReachesTheNextPeriodicRunButNeverMoreThanASecond) {
    Station st;
    st.loop.last_periodic = 100;
    EXPECT_DOUBLE_EQ(idle_budget(st, 100), 1.0);
    // 4.5 of the 5 seconds are gone, which leaves 0.5. The extra 0.001 carries the clock past the
    // limit, as exactly five seconds is not yet due. When the run is overdue, that 0.001 is the
    // whole budget, so it never becomes zero or negative.
    EXPECT_NEAR(idle_budget(st, 104.5), 0.501, 1e-9);
    EXPECT_NEAR(idle_budget(st, 106), 0.001, 1e-9);
}

}  // namespace
}  // namespace qeva::test

namespace qeva::test {
namespace {

// The mouse flag is a number as text: the main loop reads the mouse exactly when the status row
// shows it and the sensor port is opened for it.
TEST_F(MainLoopTest, MouseFlagHasOneMeaning) {
    // The text counts by its numeric value: anything other than zero is on, so "00", " 0", a
    // letter and an empty text are all off.
    struct Case {
        const char* flag;
        bool configured;
    } cases[] = {{"-1", true}, {"1", true}, {"0", false}, {"00", false},
                 {"N", false}, {"", false},  {" 0", false}};
    for (const Case& c : cases) {
        st.settings.mouse = c.flag;
        r.calls.clear();
        r.sensor_waiting = 3;
        pass();
        const bool read = std::find(r.calls.begin(), r.calls.end(), "mouse") != r.calls.end();
        EXPECT_EQ(read, c.configured) << '"' << c.flag << '"';
        // The loop, the status label and the opening of the port each ask on their own, so all
        // must agree on every flag.
        EXPECT_EQ(mouse_configured(st.settings), c.configured) << '"' << c.flag << '"';
        EXPECT_EQ(sensor_device_label(st.settings) == "| T/M ", c.configured) << '"' << c.flag << '"';
        EXPECT_EQ(sensor_port_needed(st.settings), c.configured) << '"' << c.flag << '"';
    }
}

}  // namespace
}  // namespace qeva::test
