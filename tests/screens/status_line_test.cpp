/*
 * Drives the status line and the channel load display on a fake platform and reads back the text
 * rows and single pixels of the frames. A test sets times, settings or counters in the station,
 * calls the refresh or sample function once or more, and compares fixed columns. Times are set
 * relative to the virtual clock, so the countdowns come out exactly. Where a table of cases
 * changes station settings or counters, each case builds its own platform so that nothing carries
 * over.
 */
#include "screens/status_line.h"

#include <gtest/gtest.h>

#include "core/error_handler.h"
#include "util/text.h"
#include "screens/util_fixture.h"

namespace qeva {
namespace {

// Below a minute the seconds are shown, up to 599 the whole minutes rounded down, and from 600 on
// ">9". For a time already past the sign is dropped and two digits are kept, so -125 shows "12";
// the field never grows beyond its two columns.
TEST(CountdownText, TwoCharactersAtMost) {
    struct Case {
        long seconds;
        const char* text;
    } cases[] = {{7, "7"},   {45, "45"}, {0, "0"},     {-3, "3"},    {-125, "12"},
                 {59, "59"}, {60, "1m"}, {125, "2m"},  {599, "9m"},  {600, ">9"},
                 {1200, ">9"}};
    for (const Case& c : cases) EXPECT_EQ(countdown_text(c.seconds), c.text) << c.seconds;
}

class StatusLine : public ::testing::Test {
protected:
    test::UtilPlatform u;
    // Refers into u, so it has to stay declared after it.
    Station& st = u.st;
    double now = 0;

    void SetUp() override {
        now = u.clock.now();
        // Day 21, 12:34, with a blank as the seventh character; the line shows the four digits of
        // the time.
        st.tables.receipt_time = "211234 ";
        st.transmit.next_beacon_time = static_cast<float>(now + 45);
        st.transmit.next_position_time = static_cast<float>(now + 125);
    }
    std::string row1() { return u.row(1); }
    // Height 7 is halfway down the first text row, so the pixel lies on a vertical side of the box
    // and not on its top or bottom edge.
    int frame_at(int x) { return u.screen.point(x, 7); }
};

TEST_F(StatusLine, CountdownsAfterToGo) {
    refresh_status_line(st, u.pf);
    // The countdowns have fixed slots: B from column 66, P from 70, O from 74 and M from 78. A
    // missing one leaves blanks and does not move the others.
    EXPECT_EQ(mid(row1(), 52, 29), "At 1234  ToGo:B45 P2m        ");
    EXPECT_EQ(frame_at(404), 12);
    EXPECT_EQ(frame_at(639), 12);
}

TEST_F(StatusLine, BeaconTwentyMinutesAway) {
    st.transmit.next_beacon_time = static_cast<float>(now + 1200);
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 66, 7), "B>9 P2m");
}

TEST_F(StatusLine, TransmittingOffFramedInColour13) {
    st.settings.transmit = false;
    refresh_status_line(st, u.pf);
    // The notice takes the place of "ToGo:" in columns 60-65.
    EXPECT_EQ(mid(row1(), 60, 6), " OFF! ");
    EXPECT_EQ(frame_at(404), 13);
}

TEST_F(StatusLine, WithoutTncOnlyTheTimeInABackgroundFrame) {
    st.settings.tnc_in_use = 0;
    st.settings.pc_zulu = -1;
    // A coloured box is drawn first, since on an empty screen colour 0 would be read even if the
    // refresh erased nothing.
    u.screen.box(404, 0, 639, u.screen.cell_height(), 5);
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 52, 29), "At 1234z" + space(21));
    EXPECT_EQ(frame_at(404), 0);
}

TEST_F(StatusLine, ObjectCountdownOnlyOnceAnObjectWasConsidered) {
    st.transmit.next_object_time = static_cast<float>(now + 7);
    refresh_status_line(st, u.pf);
    // A due time alone shows nothing; the O slot stays blank until object_sent is set.
    EXPECT_EQ(mid(row1(), 66, 15), "B45 P2m        ");
    st.transmit.object_sent = true;
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 66, 15), "B45 P2m O7     ");
}

TEST_F(StatusLine, MessageCountdownOnlyWhileLinesArePending) {
    st.transmit.next_message_time = static_cast<float>(now + 30);
    // A line in the outgoing list is not enough either; messages_pending decides whether M
    // appears.
    st.transmit.out_count = 1;
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 66, 15), "B45 P2m        ");
    st.transmit.messages_pending = true;
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 66, 15), "B45 P2m     M30");
}

TEST_F(StatusLine, TrackingAndTimeSyncNotices) {
    st.tables.tracked = 3;
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 23, 23), " AUTO-TRACK MODE IS ON ");
    EXPECT_EQ(frame_at(180), 14);
    // Tracking is still on here. The wider notice in columns 17-46 covers the tracking text of
    // columns 23-45, so the time sync notice wins.
    st.sensors.timesync = true;
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 17, 30), " WAITING FOR NEXT GPS TIME... ");
}

// When two settings apply, one name is shown: AMTOR over DXclustr, MASTER over the special event,
// NMEA LOG over the slave mode. The pairs pin that order, so moving an entry in the mode checks
// shows up here.
TEST_F(StatusLine, ModeLineNamesTheLaterEntry) {
    struct Case {
        const char* name;
        std::function<void(Station&)> set;
        const char* mode;
    } cases[] = {
        {"dx", [](Station& s) { s.settings.dx_cluster = -1; }, "DXclustr"},
        {"dx+amtor", [](Station& s) { s.settings.dx_cluster = -1; s.settings.amtor = -1; },
         "AMTOR   "},
        {"grid", [](Station& s) { s.settings.grid_square = true; }, "GridSQ  "},
        {"event+master", [](Station& s) { s.settings.special_event = true; s.mode = 1; },
         "MASTER  "},
        {"slave+nmea log", [](Station& s) { s.mode = -1; s.sensors.nmea_log_open = true; },
         "NMEA LOG"},
    };
    for (const Case& c : cases) {
        test::UtilPlatform fresh;
        c.set(fresh.st);
        refresh_status_line(fresh.st, fresh.pf);
        EXPECT_EQ(mid(fresh.row(2), 54, 25), std::string(" Mode is set to  ") + c.mode) << c.name;
        EXPECT_EQ(fresh.screen.point(424, fresh.screen.cell_height() + 5), 14) << c.name;
    }
}

TEST_F(StatusLine, NoModeLineInNormalOperation) {
    refresh_status_line(st, u.pf);
    EXPECT_EQ(rtrim(u.row(2)), "");
}

class ChannelLoad : public ::testing::Test {
protected:
    test::UtilPlatform u;
    Station& st = u.st;
    int bottom = 25;

    // Moves the previous sample back instead of the clock forward, then takes one sample with the
    // given number of lines.
    void sample_after(double seconds, int lines) {
        st.util.last_load_sample = u.clock.now() - seconds;
        st.tnc.packet_counter = lines;
        sample_channel_load(st, u.pf);
    }
    int frame_colour() {
        const int h = u.screen.cell_height();
        return u.screen.point(416, h * (bottom - 1) + 5);
    }
};

// The figures fit two seconds of channel time for each line: 6 lines in 15 seconds are 12 of 15,
// or 80 %, and 7 lines give 93.3, cut to 93. The frame colour goes by the load: 10 at 40 %, 14 at
// 80 % and 12 at 93 %.
TEST_F(ChannelLoad, BusyChannelShownInItsColour) {
    struct Case {
        int lines;
        const char* text;
        int colour;
    } cases[] = {{6, " Channel Load is at 80 % ", 14},
                 {3, " Channel Load is at 40 % ", 10},
                 {7, " Channel Load is at 93 % ", 12}};
    for (const Case& c : cases) {
        test::UtilPlatform fresh;
        fresh.st.util.last_load_sample = fresh.clock.now() - 15;
        fresh.st.tnc.packet_counter = c.lines;
        sample_channel_load(fresh.st, fresh.pf);
        EXPECT_EQ(mid(fresh.row(25), 53, 25), c.text) << c.lines;
        EXPECT_EQ(fresh.screen.point(416, 14 * 24 + 5), c.colour) << c.lines;
    }
}

TEST_F(ChannelLoad, LightLoadShowsNothing) {
    sample_after(15, 2);  // 26 %
    EXPECT_EQ(rtrim(u.row(25)), "");
    EXPECT_EQ(frame_colour(), 0);
}

TEST_F(ChannelLoad, EverySampleRestartsTheCount) {
    sample_after(15, 6);
    // Counter and sample time must restart together, or the next load would set lines against the
    // wrong span of time.
    EXPECT_EQ(st.tnc.packet_counter, 0);
    EXPECT_DOUBLE_EQ(st.util.last_load_sample, u.clock.now());
}

TEST_F(ChannelLoad, SampleAfterTenMinutesOnlyRestarts) {
    // By the same reckoning 400 lines in 600 seconds would be 133 %. After so long a gap no load
    // is shown, but the count still restarts.
    sample_after(600, 400);
    EXPECT_EQ(rtrim(u.row(25)), "");
    EXPECT_EQ(st.tnc.packet_counter, 0);
    EXPECT_DOUBLE_EQ(st.util.last_load_sample, u.clock.now());
}

TEST_F(ChannelLoad, FirstSampleAfterStartShowsNothing) {
    // The previous sample time still has its starting value, so there is no span to divide by and
    // even 30 lines show nothing.
    st.tnc.packet_counter = 30;
    sample_channel_load(st, u.pf);
    EXPECT_EQ(rtrim(u.row(25)), "");
}

TEST_F(ChannelLoad, SampleAcrossMidnightUsesTheTimeBetween) {
    u.clock.set_time_of_day(5);
    // Ten seconds before midnight, with the clock now 5 seconds after it: 5 - 86390 + 86400 = 15
    // seconds, hence 80 % again for 6 lines.
    st.util.last_load_sample = 86390;
    st.tnc.packet_counter = 6;
    sample_channel_load(st, u.pf);
    EXPECT_EQ(mid(u.row(25), 53, 25), " Channel Load is at 80 % ");
}

TEST_F(ChannelLoad, TallScreenUsesItsBottomRow) {
    u.screen.set_text_rows(43);
    st.loop.screen_rows = 43;
    bottom = 43;
    // Read after the switch to 43 rows, so that the pixel is computed with the cell height of that
    // layout.
    const int h = u.screen.cell_height();
    sample_after(15, 6);
    EXPECT_EQ(mid(u.row(43), 53, 25), " Channel Load is at 80 % ");
    EXPECT_EQ(u.screen.point(416, h * 42 + 3), 14);
}

}  // namespace
}  // namespace qeva

namespace qeva {
namespace {

// An error printed on row 1 reaches under the clock box; the next refreshes leave it readable
// for 15 seconds, then the countdowns come back.
TEST_F(StatusLine, RowOneErrorStaysReadable) {
    st.settings.tnc_in_use = -1;
    st.settings.tnc_port = "COM1:";
    st.loop.current_file = "";
    handle_error(st, u.pf, QevaError(ErrorCode::PathNotFound, "no LOGS"));
    // Stops the test here if the error was not printed, since the later checks would then say
    // nothing.
    ASSERT_NE(row1().find("ERROR! Check your QEVA SUBDIRECTORIES"), std::string::npos) << row1();
    u.clock.advance(5);
    refresh_status_line(st, u.pf);
    EXPECT_NE(row1().find("ERROR! Check your QEVA SUBDIRECTORIES"), std::string::npos) << row1();
    // 16 seconds after the error in all, just past the 15 for which it is kept.
    u.clock.advance(11);
    refresh_status_line(st, u.pf);
    EXPECT_EQ(mid(row1(), 52, 3), "At ") << row1();
}

}  // namespace
}  // namespace qeva
