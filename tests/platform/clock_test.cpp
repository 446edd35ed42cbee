/*
 * Checks the calendar helpers and two clocks with the same calls: a virtual one that moves only
 * when told to, and a real one that follows the system. The virtual tests can therefore expect
 * exact dates and times, while the real ones allow tolerances and repeat reads that straddle a
 * second. In both, the time of day can be set without being counted as elapsed time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/calendar.h"
#include "platform/real_clock.h"
#include "platform/virtual_clock.h"

namespace qeva {
namespace {

DateTime at(const std::string& text) {
    DateTime d;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value;
    // a bad text is reported and the test goes on.
    EXPECT_TRUE(parse_date_time(text, d)) << text;
    return d;
}

TEST(CalendarTest, ParsesOnlyRealDatesAndTimes) {
    DateTime d;
    EXPECT_TRUE(parse_date_time("2024-02-29 23:59:59", d));
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.second, 59);
    // Each text breaks one rule: no leap day in 2023, month 13, hour 24, minute 60, no time, wrong
    // separators, a letter in the seconds, nothing at all.
    for (const char* bad : {"2023-02-29 00:00:00", "2026-13-01 00:00:00", "2026-12-21 24:00:00",
                            "2026-12-21 12:60:00", "2026-12-21", "2026/12/21 12:00:00",
                            "2026-12-21 12:00:0x", ""})
        EXPECT_FALSE(parse_date_time(bad, d)) << bad;
}

TEST(CalendarTest, ShiftTakesTheShortWayRound) {
    EXPECT_DOUBLE_EQ(time_of_day_shift(100, 200), 100);
    // 5 - 86390 is -86385, more than half a day back, so a day is added and the shift is 15.
    EXPECT_DOUBLE_EQ(time_of_day_shift(86390, 5), 15);     // forward across midnight
    EXPECT_DOUBLE_EQ(time_of_day_shift(5, 86390), -15);    // back across midnight
    // Exactly half a day is equally far both ways and stays positive.
    EXPECT_DOUBLE_EQ(time_of_day_shift(0, 43200), 43200);
}

TEST(VirtualClockTest, StartsAtDefaultDateTime) {
    VirtualClock c;
    EXPECT_EQ(c.date_text(), "12-21-2026");
    EXPECT_EQ(c.time_text(), "12:00:00");
    EXPECT_DOUBLE_EQ(c.now(), 43200);
    EXPECT_DOUBLE_EQ(c.elapsed(), 0);
}

TEST(VirtualClockTest, MidnightRollsTheDateOver) {
    struct Case {
        const char* start;
        double advance;
        const char* date;
        const char* time;
    };
    // The last row crosses three midnights in one sleep and ends at 12:00:00.5, whose half second
    // the text drops.
    const Case cases[] = {
        {"2026-12-21 23:59:59", 2, "12-22-2026", "00:00:01"},
        {"2026-01-31 23:59:59", 2, "02-01-2026", "00:00:01"},   // month end
        {"2026-12-31 23:59:59", 2, "01-01-2027", "00:00:01"},   // year end
        {"2024-02-28 23:59:59", 2, "02-29-2024", "00:00:01"},   // leap day
        {"2023-02-28 23:59:59", 2, "03-01-2023", "00:00:01"},
        {"2026-12-21 12:00:00", 3 * 86400 + 0.5, "12-24-2026", "12:00:00"},
    };
    for (const Case& k : cases) {
        VirtualClock c(at(k.start));
        c.sleep(k.advance);
        EXPECT_EQ(c.date_text(), k.date) << k.start;
        EXPECT_EQ(c.time_text(), k.time) << k.start;
    }
    VirtualClock c(at("2026-12-21 23:59:59"));
    c.idle(2);
    // now() wraps to 1 at midnight, while elapsed() keeps the full 2 seconds.
    EXPECT_NEAR(c.now(), 1, 1e-9);
    EXPECT_NEAR(c.elapsed(), 2, 1e-9);
}

TEST(VirtualClockTest, ManySmallStepsDoNotDrift) {
    VirtualClock c(at("2026-12-21 00:00:00"));
    for (int i = 0; i < 100000; ++i) c.idle(0.01);
    // 100000 steps of 0.01 are 1000 seconds, or 16:40. As the text drops fractions, a sum that
    // drifted below 1000 could show 00:16:39.
    EXPECT_NEAR(c.now(), 1000, 1e-6);
    EXPECT_EQ(c.time_text(), "00:16:40");
}

TEST(VirtualClockTest, HooksDecideHowFarTimeMoves) {
    VirtualClock c;
    double asked = -1;
    // With a hook set, idle only passes on its limit and the hook moves the time: 0.25 seconds
    // here, not 5.
    c.set_idle_hook([&](double max) {
        asked = max;
        c.advance(0.25);
    });
    c.idle(5);
    EXPECT_DOUBLE_EQ(asked, 5);
    EXPECT_NEAR(c.elapsed(), 0.25, 1e-9);
    c.sleep(1);  // no sleep hook: the full time
    EXPECT_NEAR(c.elapsed(), 1.25, 1e-9);
    c.set_sleep_hook([&](double s) { c.advance(s / 2); });
    c.sleep(1);
    EXPECT_NEAR(c.elapsed(), 1.75, 1e-9);
    c.advance(-3);  // time never runs backwards
    EXPECT_NEAR(c.elapsed(), 1.75, 1e-9);
    // An empty function removes the hook, so sleep moves the time itself again.
    c.set_sleep_hook({});
    double before = c.elapsed();
    // Added to a time of day near 43200, 1e-12 is below what a double can resolve and would round
    // away.
    c.sleep(1e-12);  // a sleep always moves time on, so waiting loops end
    EXPECT_GT(c.elapsed(), before);
}

TEST(VirtualClockTest, SetTimeOfDayMovesTimeNotElapsed) {
    VirtualClock c(at("2026-12-21 23:59:50"));
    // From 86390 to 5 the short way is 15 seconds forward, into the next day; from 5 to 86395 it
    // is 10 seconds back, into the day before.
    c.set_time_of_day(5);  // GPS says just after midnight: the date moves on too
    EXPECT_EQ(c.date_text(), "12-22-2026");
    EXPECT_EQ(c.time_text(), "00:00:05");
    EXPECT_DOUBLE_EQ(c.elapsed(), 0);
    c.set_time_of_day(86395);  // and back again
    EXPECT_EQ(c.date_text(), "12-21-2026");
    EXPECT_EQ(c.time_text(), "23:59:55");
    c.reset(at("2027-01-01 08:00:00"));
    EXPECT_EQ(c.date_text(), "01-01-2027");
}

// Time and date texts taken together must describe the same moment as now().
void expect_consistent(RealClock& c) {
    // The reads happen one after another, so the text is compared only if now() gives the same
    // whole second before and after it.
    for (int tries = 0; tries < 5; ++tries) {
        double t = c.now();
        std::string text = c.time_text();
        if (std::floor(c.now()) != std::floor(t)) continue;  // a second ticked over meanwhile
        EXPECT_EQ(text, dos_time_text(t));
        return;
    }
}

TEST(RealClockTest, SetTimeOfDayMovesOnlyTheProgramOffset) {
    RealClock c;
    double before = c.now();
    // Wrapped so that a run after 23:00 still asks for a valid time: 84600 + 3600 becomes 1800.
    // The offset is near 3600 either way.
    double want = std::fmod(before + 3600, 86400);
    c.set_time_of_day(want);
    EXPECT_NEAR(c.offset(), 3600, 1.0);
    // Distance around the clock face: if midnight falls between the two values, d comes out near 0
    // or near 86400, and the smaller side is the real gap.
    double d = std::fmod(c.now() - want + 86400, 86400);
    EXPECT_LT(std::min(d, 86400 - d), 1.0);
    expect_consistent(c);
    c.set_time_of_day(before);
    EXPECT_NEAR(c.offset(), 0, 1.0);
    RealClock fresh;  // a new clock starts from the system time again
    EXPECT_DOUBLE_EQ(fresh.offset(), 0);
}

TEST(RealClockTest, TextsAreWellFormedInLocalAndZulu) {
    RealClock c;
    for (bool zulu : {false, true}) {
        c.set_zulu(zulu);
        std::string d = c.date_text(), t = c.time_text();
        // The sizes are asserted first because the characters are then read by index.
        ASSERT_EQ(d.size(), 10u);
        EXPECT_EQ(d[2], '-');
        EXPECT_EQ(d[5], '-');
        ASSERT_EQ(t.size(), 8u);
        EXPECT_EQ(t[2], ':');
        EXPECT_GE(c.now(), 0);
        EXPECT_LT(c.now(), 86400);
        expect_consistent(c);
    }
}

TEST(RealClockTest, IdleWaitsAtMostTenMillisecondsAndSleepWaits) {
    RealClock c;
    double t0 = monotonic_seconds();
    c.idle(5);
    double took = monotonic_seconds() - t0;
    // The lower bound leaves room for timer rounding; the upper one allows for a busy machine yet
    // is far below the 5 seconds asked for.
    EXPECT_GE(took, 0.009);
    EXPECT_LT(took, 0.5);
    t0 = monotonic_seconds();
    c.idle(0);
    EXPECT_LT(monotonic_seconds() - t0, 0.005);
    t0 = monotonic_seconds();
    c.sleep(0.03);
    EXPECT_GE(monotonic_seconds() - t0, 0.029);
    EXPECT_GE(c.elapsed(), 0.03);
}

}  // namespace
}  // namespace qeva
