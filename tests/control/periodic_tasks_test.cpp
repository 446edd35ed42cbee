#include "control/periodic_tasks.h"

#include <gmock/gmock.h>

#include "control/main_loop.h"
#include "control/loop_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// The set-up gives the station its own call in row 0 and a single map, so that a pass can redraw
// the map without reading one from disk.
class PeriodicTasksTest : public LoopTest {
protected:
    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN", 80);
        // Showing the alarm station redraws the map: one map held in memory.
        st.maps.list.entries[1] = {pad("TEST", 12), 39.5f, 77.5f, 16384};
        st.maps.list.last_entry = 1;
        // The same name as in list entry 1, padded to the same 12 characters, so that the list and
        // the loaded map agree.
        st.maps.slots[0].file_name = pad("TEST", 12);
        st.maps.slots[0].top_lat = 40;
        st.maps.slots[0].west_lon = 78;
        st.maps.maps_available = true;
    }
    // Counts the tones of exactly this pitch since the test began. The log is not emptied between
    // passes, so two alarms of eight beeps count as 16.
    int tones_at(double hz) {
        int n = 0;
        for (const Tone& t : fake.speaker.log()) n += t.hz == hz;
        return n;
    }
};

TEST_F(PeriodicTasksTest, NotesTheirTimeAndThePathFactor) {
    st.settings.hf = -1;
    // The pass may take time (its transmissions pause); its start is what counts.
    const double start = fake.clock.now();
    periodic_tasks(st, pf);
    EXPECT_EQ(st.loop.last_periodic, start);
    EXPECT_EQ(st.loop.path_factor, 2);
    // The limit is strict: exactly 5 seconds after the last pass nothing is due, and at 5.01 it
    // is.
    EXPECT_FALSE(periodic_tasks_due(st, start + 5));
    EXPECT_TRUE(periodic_tasks_due(st, start + 5.01));
    st.settings.hf = 0;
    periodic_tasks(st, pf);
    EXPECT_EQ(st.loop.path_factor, 1);
}

TEST_F(PeriodicTasksTest, AlarmSoundsEightTimesAndShowsTheStationOnce) {
    st.tables.alarm = 3;
    st.tables.alarm_flag = true;
    periodic_tasks(st, pf);
    EXPECT_EQ(tones_at(2000), 8);
    EXPECT_TRUE(st.tables.alarm_shown);
    EXPECT_EQ(st.tables.current, 3);
    // The pauses between the beeps are in the queue: the eight take well over 0.8 s.
    EXPECT_GT(fake.speaker.busy_until() - fake.speaker.log().front().start, 0.8);

    // Moves the selection away, so that a second showing of station 3 would be seen. It stays at
    // -1 because alarm_shown was set by the first pass.
    st.tables.current = -1;
    periodic_tasks(st, pf);
    EXPECT_EQ(tones_at(2000), 16);  // it keeps sounding while the flag is up
    EXPECT_EQ(st.tables.current, -1);  // but the station is shown only the first time
}

// Quiet mode takes away only the tones; the station in alarm is still brought up on the screen.
TEST_F(PeriodicTasksTest, QuietAlarmMakesNoSound) {
    st.settings.quiet = -1;
    st.tables.alarm = 1;
    st.tables.alarm_flag = true;
    periodic_tasks(st, pf);
    EXPECT_EQ(tones_at(2000), 0);
    EXPECT_TRUE(st.tables.alarm_shown);
}

TEST_F(PeriodicTasksTest, ScreenSaverAfterFiveMinutesWithoutAKey) {
    st.settings.screen_saver = -1;
    fake.screen.print_at(5, 5, "MAP TEXT", 15);
    // No key has been read in this test, so the running time is what counts. At 300 seconds the
    // text stays, at 301 it is gone.
    st.loop.run_seconds = 300;
    periodic_tasks(st, pf);
    EXPECT_EQ(rtrim(row(5)), "    MAP TEXT");
    st.loop.run_seconds = 301;
    periodic_tasks(st, pf);
    EXPECT_EQ(rtrim(row(5)), "");
    EXPECT_EQ(left(row(1), 12), "ScrnSaved...");

    st.settings.screen_saver = 0;
    // Takes back the saved state from the pass before. The running time is still 301, so only the
    // setting can now keep the text on the screen.
    st.loop.screen_saved = false;
    fake.screen.print_at(5, 5, "MAP TEXT", 15);
    periodic_tasks(st, pf);
    EXPECT_EQ(rtrim(row(5)), "    MAP TEXT");
}

TEST_F(PeriodicTasksTest, ScreenSaverCountsFromTheLastKeyOnTheClock) {
    st.settings.screen_saver = -1;
    // Far beyond the limit by itself. The screen must still stay, because once a key has been read
    // its age decides: 100 seconds here.
    st.loop.run_seconds = 5000;
    // A key read 100 s ago by the clock (the main loop gives the keyboard the clock reading).
    fake.keyboard.note_time(fake.clock.now() - 100);
    fake.keyboard.push("x");
    // The key has to be read, not just pushed, and after note_time(), for the read to carry the
    // time noted above.
    fake.keyboard.inkey();
    fake.screen.print_at(5, 5, "MAP TEXT", 15);
    periodic_tasks(st, pf);
    EXPECT_EQ(rtrim(row(5)), "    MAP TEXT");
    // 100 + 201 makes the key 301 seconds old, just over the 300 second limit.
    fake.clock.advance(201);
    st.loop.last_periodic = -1e9;
    periodic_tasks(st, pf);
    EXPECT_EQ(left(row(1), 12), "ScrnSaved...");
}

// Taking a sample sets the packet counter back to 0, so a counter still at 7 shows that none was
// taken. Ten seconds are too few, sixteen are enough.
TEST_F(PeriodicTasksTest, ChannelLoadIsSampledOnItsOwnTimeEveryFifteenSeconds) {
    st.util.last_load_sample = fake.clock.now() - 10;
    st.tnc.packet_counter = 7;
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tnc.packet_counter, 7) << "sampled again too soon";
    st.util.last_load_sample = fake.clock.now() - 16;
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tnc.packet_counter, 0);
    EXPECT_EQ(st.util.last_load_sample, fake.clock.now());
}

// The flag is a request for one flush: the pass that serves it also clears it, so the next pass
// does not repeat the work.
TEST_F(PeriodicTasksTest, BeaconLogFlushRequestIsTaken) {
    st.tables.beacon_log_flush = true;
    periodic_tasks(st, pf);
    EXPECT_FALSE(st.tables.beacon_log_flush);
}

TEST_F(PeriodicTasksTest, FadeComesBackAfter9999Seconds) {
    st.settings.fade = false;
    st.loop.fade_off_time = fake.clock.now();
    // Exactly 9999 seconds is not enough; the 1.5 seconds added further down make it 10000.5 and
    // the fade returns. The noted time then goes back to -1, meaning that none is running.
    fake.clock.advance(9999);
    periodic_tasks(st, pf);
    EXPECT_FALSE(st.settings.fade);
    fake.clock.advance(1.5);
    periodic_tasks(st, pf);
    EXPECT_TRUE(st.settings.fade);
    EXPECT_EQ(st.loop.fade_off_time, -1);
}

TEST_F(PeriodicTasksTest, HourSlotsAdvanceWhenTheHourChanges) {
    // The virtual clock starts at 12:00.
    periodic_tasks(st, pf);
    int slot = st.tables.hour_slot;
    EXPECT_EQ(st.tables.hourly[slot][0], 12);
    fake.clock.advance(3600);
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tables.hour_slot, slot + 1);
    EXPECT_EQ(st.tables.hourly[slot + 1][0], 13);
    // A further pass within the same hour must not use up another slot: the slot moves on only
    // when the hour differs from the one stored in its first element.
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tables.hour_slot, slot + 1);
}

// Started in the hour after midnight: that hour gets its slot too, so its packets are counted
// where the lists and the backup look.
TEST_F(PeriodicTasksTest, TheHourAfterMidnightGetsASlotToo) {
    fake.clock.reset(DateTime{2026, 12, 21, 0, 10, 0});
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tables.hour_slot, 1);
    EXPECT_EQ(st.tables.hourly[1][0], 0);
    periodic_tasks(st, pf);
    EXPECT_EQ(st.tables.hour_slot, 1);
}

}  // namespace
}  // namespace qeva::test
