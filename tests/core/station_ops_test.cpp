/*
 * Exercises the station, heard, track and hourly tables, and the clock texts that stamp their
 * records. Entry 0 is the own station and the others run from 1 to at most 78, oldest first.
 * Adding or finding a station sets the current index and store writes to that entry, so each store
 * here follows an add, a find or a direct setting of the index. Many tests check that whatever
 * belongs to an entry, such as its mark, send times, counts or a special index, moves with it when
 * entries shift. The last groups compare the searches with a plain scan and turn a full table over
 * many times.
 */
#include "core/station_ops.h"
#include "screens/store_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>

#include "core/time_texts.h"
#include "core/core_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// A station record: call key, receipt time, time stamp, position, symbol and comment.
std::string record(const std::string& call, const std::string& lat, const std::string& lon,
                   char symbol = '>', const std::string& comment = "", char type = '!',
                   const std::string& received = "211200 ") {
    // Columns count from 1: call key 1 to 10, receipt time 11 to 17, type 18, stamp 19 to 24,
    // latitude 26 to 33, longitude 35 to 43, symbol 44, course and speed 45 to 51, comment from
    // 52. The column numbers used with mid and set_mid below refer to this layout, so a change
    // here shifts them all.
    return pad(pad(call, 10) + received + std::string(1, type) + "******/" + lat + "/" + lon +
                   std::string(1, symbol) + "090/030" + comment,
               80);
}

class StationOps : public testing::Test {
  protected:
    CorePlatform fake;
    Platform& pf = fake.pf;
    Station st;

    // Tests that loop over cases replace st with a fresh Station and call this again, since the
    // own record and the receipt time are lost with the old one.
    void SetUp() override {
        st.tables.stations[0] = record("QQ0DEM", "3859.00N", "07629.00W", '-');
        // Seven characters with the closing blank, the exact width of columns 11 to 17; a shorter
        // text would shift the rest of a new record.
        st.tables.receipt_time = "211200 ";
    }
    // Adds stations QQ1 .. QQn with a position and stores their records.
    void add_many(int n) {
        for (int i = 1; i <= n; ++i) {
            const std::string call = "QQ" + std::to_string(i);
            // The new entry becomes the current one, and that is where the store on the next line
            // puts the record.
            add_station(st, call);
            store(st, pf, record(call, "3859.00N", "07629.00W"));
        }
    }
    std::string call_at(int i) { return rtrim(left(st.tables.stations[i], 10)); }
};

// The calls differ only in their suffix, so a comparison that stopped early would mix them up. A
// failed search also resets the current index to -1, which keeps a following store from writing to
// the entry found before.
TEST_F(StationOps, FindComparesAllTenColumns) {
    add_station(st, "QQ2BBB");
    add_station(st, "QQ2BBB-9");
    EXPECT_EQ(find_station(st, "QQ2BBB    "), 1);
    EXPECT_EQ(find_station(st, "QQ2BBB-9  "), 2);
    EXPECT_EQ(find_station(st, "QQ2BBB-1  "), -1);
    EXPECT_EQ(st.tables.current, -1);
    EXPECT_EQ(find_station(st, "QQ0DEM    "), 0);
    // A short key is the call sign padded to 10.
    EXPECT_EQ(find_station(st, "QQ2BBB"), 1);
}

TEST_F(StationOps, RecordWithSomethingInColumnTenNeverMatches) {
    add_station(st, "QQ2BBB");
    // The key searched for below equals the record in all ten columns and still finds nothing: an
    // entry with a character in column 10 counts as absent.
    set_mid(st.tables.stations[1], 10, "X");
    EXPECT_EQ(find_station(st, "QQ2BBB   X"), -1);
    add_station(st, "QQ2BBB");
    EXPECT_EQ(find_station(st, "QQ2BBB    "), 2);
}

TEST_F(StationOps, FirstMatchWinsAndHeardIsSearchedAlike) {
    add_station(st, "QQ3CCC");
    // Adding does not look for an existing entry, so a call can stand in the table twice; a caller
    // that wants one entry per call must search first.
    add_station(st, "QQ3CCC");
    EXPECT_EQ(find_station(st, "QQ3CCC"), 1);
    add_heard(st, "QQ3CCC");
    EXPECT_EQ(find_heard(st, "QQ3CCC"), 1);
    EXPECT_EQ(st.tables.heard_current, 1);
    EXPECT_EQ(find_heard(st, "QQ9ZZZ"), -1);
    EXPECT_EQ(st.tables.heard_current, -1);
}

TEST_F(StationOps, AddStationWritesThePlaceholder) {
    st.tables.mark[1] = -1;  // left over from an earlier entry in that slot
    EXPECT_EQ(add_station(st, "QQ2BBB"), 1);
    // A new entry holds a zero position and asterisks for the stamp until the first store replaces
    // them.
    EXPECT_EQ(st.tables.stations[1],
              pad("QQ2BBB    211200 @******/0000.00N/00000.00W/000/000", 80));
    EXPECT_EQ(st.tables.count, 1);
    EXPECT_EQ(st.tables.current, 1);
    EXPECT_EQ(st.tables.next_send[1], 0);
    EXPECT_EQ(st.tables.resend_interval[1], 8);
    EXPECT_EQ(st.tables.mark[1], 0);
}

// Values are put on entry 2 beforehand, so that finding them on entry 1 afterwards shows the
// parallel arrays moved together with the records.
TEST_F(StationOps, The79thStationPushesOutEntryOne) {
    add_many(78);
    ASSERT_EQ(st.tables.count, 78);
    st.tables.mark[2] = -1;
    st.tables.next_send[2] = 500;
    st.tables.resend_interval[2] = 5;
    // The return value is the index where the station ended up, 78, not the 79 it would have had
    // without the push-out.
    EXPECT_EQ(add_station(st, "QQNEW"), 78);
    EXPECT_EQ(st.tables.count, 78);
    EXPECT_EQ(call_at(1), "QQ2");
    EXPECT_EQ(st.tables.mark[1], -1);
    EXPECT_EQ(st.tables.next_send[1], 500);
    EXPECT_EQ(st.tables.resend_interval[1], 5);
    EXPECT_EQ(call_at(77), "QQ78");
    EXPECT_EQ(call_at(78), "QQNEW");
    EXPECT_EQ(rtrim(st.tables.stations[79]), "");
    EXPECT_EQ(find_station(st, "QQ1"), -1);
}

TEST_F(StationOps, AddHeardWritesNewOrDxClusterUser) {
    EXPECT_EQ(add_heard(st, "QQ2BBB"), 1);
    // Heard records are 120 wide, not 80, and carry their text from column 18 on.
    EXPECT_EQ(st.tables.heard[1], pad("QQ2BBB    211200 NEW", 120));
    EXPECT_EQ(st.tables.paths[1], std::string(80, ' '));
    EXPECT_EQ(add_heard(st, "QQ3CCC", true), 2);
    EXPECT_EQ(rtrim(mid(st.tables.heard[2], 18)), "DXcluster user");
}

TEST_F(StationOps, FullHeardTableShiftsRecordsPathsAndCounts) {
    // Only slots 1 to 3 are in use, and only those are moved when the table shifts.
    st.tables.hour_slot = 3;
    for (int i = 1; i <= 78; ++i) {
        add_heard(st, "QQ" + std::to_string(i));
        st.tables.paths[i] = pad("*QQ" + std::to_string(i) + ">QEVA:", 80);
        // Gives neighbouring entries different counts. Entry 2 has 2 + 3 = 5 in slot 3, and that 5
        // must be found on entry 1 after the shift.
        for (int h = 1; h <= 3; ++h) st.tables.hourly[h][i] = static_cast<int16_t>(i % 50 + h);
    }
    st.tables.hourly[4][2] = 7;  // past the current slot: not moved
    EXPECT_EQ(add_heard(st, "QQNEW"), 78);
    EXPECT_EQ(st.tables.heard_count, 78);
    EXPECT_EQ(rtrim(left(st.tables.heard[1], 10)), "QQ2");
    EXPECT_EQ(rtrim(st.tables.paths[1]), "*QQ2>QEVA:");
    EXPECT_EQ(st.tables.hourly[3][1], 2 % 50 + 3);
    EXPECT_EQ(st.tables.hourly[4][1], 0);
    EXPECT_EQ(rtrim(left(st.tables.heard[77], 10)), "QQ78");
    EXPECT_EQ(rtrim(left(st.tables.heard[78], 10)), "QQNEW");
    // The newcomer must not inherit the counts of QQ78, which held this index before.
    for (int h = 1; h < kHourSlots; ++h) EXPECT_EQ(st.tables.hourly[h][78], 0) << h;
}

// In this mode a path text does not follow the heard entry with its index: entry 1 becomes QQ2
// while its text is still "spot 1".
TEST_F(StationOps, DxClusterModeLeavesThePathTextsInPlace) {
    st.settings.dx_cluster = -1;
    for (int i = 1; i <= 78; ++i) {
        add_heard(st, "QQ" + std::to_string(i));
        st.tables.paths[i] = pad("spot " + std::to_string(i), 80);
    }
    add_heard(st, "QQNEW");
    EXPECT_EQ(rtrim(left(st.tables.heard[1], 10)), "QQ2");
    EXPECT_EQ(rtrim(st.tables.paths[1]), "spot 1");
}

TEST_F(StationOps, DeleteKeepsSpecialIndicesOnTheirStations) {
    struct Case {
        int deleted;
        // Table indices are kept as float, and -1 stands for none.
        float tracked_after, alarm_after, pending_after;
    } cases[] = {
        {5, 6, 2, 8},   // below: indices above slide down
        {7, -1, 2, 8},  // the tracked entry itself
        {9, 7, 2, -1},  // the pending own entry itself
        {10, 7, 2, 9},  // above: nothing moves
        {2, 6, -1, 8},  // the alarm entry
    };
    for (const Case& c : cases) {
        Station fresh;
        st = fresh;
        SetUp();
        add_many(12);
        st.tables.tracked = 7;
        st.tables.alarm = 2;
        st.tables.pending_own = 9;
        // The hooked index is not moved along like the others; any successful delete clears it,
        // even one further down the table, such as entry 10.
        st.tables.hooked = 4;
        EXPECT_TRUE(delete_station(st, pf, c.deleted));
        EXPECT_EQ(st.tables.count, 11) << c.deleted;
        EXPECT_EQ(st.tables.tracked, c.tracked_after) << c.deleted;
        EXPECT_EQ(st.tables.alarm, c.alarm_after) << c.deleted;
        EXPECT_EQ(st.tables.pending_own, c.pending_after) << c.deleted;
        EXPECT_EQ(st.tables.hooked, -1) << c.deleted;
        // The next station has moved into the gap, and the slot freed at the end is blanked.
        EXPECT_EQ(call_at(c.deleted), "QQ" + std::to_string(c.deleted + 1));
        EXPECT_EQ(rtrim(st.tables.stations[12]), "");
    }
}

TEST_F(StationOps, PendingOwnIndexThatReachesZeroBecomesNone) {
    add_many(3);
    st.tables.pending_own = 1;
    delete_station(st, pf, 1);
    // It must not end as 0, because index 0 is a real entry, the own station.
    EXPECT_EQ(st.tables.pending_own, -1);
}

TEST_F(StationOps, DeletingAnOwnObjectIsRefusedWithABeep) {
    add_many(3);
    // A "+" in column 18 marks an object of one's own.
    set_mid(st.tables.stations[2], 18, "+");
    st.tables.hooked = 2;
    EXPECT_FALSE(delete_station(st, pf, 2));
    EXPECT_EQ(st.tables.count, 3);
    // A refused delete leaves everything as it was, including the hook that a successful one
    // clears.
    EXPECT_EQ(st.tables.hooked, 2);
    EXPECT_EQ(rtrim(fake.row(23)),
              " KILL vice DELETE your own OBJ so that it is killed from everyone elses screen!");
    ASSERT_EQ(fake.speaker.log().size(), 1u);
    EXPECT_EQ(fake.speaker.log()[0].hz, 800);
    // Entry 1 is not protected, and the table's own push-out never is.
    set_mid(st.tables.stations[1], 18, "+");
    EXPECT_TRUE(delete_station(st, pf, 1));
    EXPECT_TRUE(delete_station(st, pf, 1, false));
    EXPECT_EQ(st.tables.count, 1);
    // Entry 0 can never be deleted, and 5 lies past the one entry that is left.
    EXPECT_FALSE(delete_station(st, pf, 0));
    EXPECT_FALSE(delete_station(st, pf, 5));
}

TEST_F(StationOps, StoreNeedsACurrentEntryAndRejectsPercentAndAmpersand) {
    st.tables.current = -1;
    // Without a current entry the report is dropped; it must not fall back to entry 0, even though
    // the call matches that record.
    store(st, pf, record("QQ0DEM", "3900.00N", "07600.00W"));
    EXPECT_EQ(mid(st.tables.stations[0], 26, 8), "3859.00N");

    add_station(st, "QQ2BBB");
    const std::string before = st.tables.stations[1];
    std::string bad = record("QQ2BBB", "3900.00N", "07600.00W");
    // Column 43 is the last one checked, the E or W of the longitude; the "%" further down is put
    // in the type column, 18.
    set_mid(bad, 43, "&");
    store(st, pf, bad);
    bad = record("QQ2BBB", "3900.00N", "07600.00W");
    set_mid(bad, 18, "%");
    store(st, pf, bad);
    EXPECT_EQ(st.tables.stations[1], before);
    EXPECT_EQ(st.tables.track_count, 0);
    // Past column 43 both are ordinary comment characters.
    store(st, pf, record("QQ2BBB", "3900.00N", "07600.00W", '>', "50% & more"));
    EXPECT_EQ(rtrim(mid(st.tables.stations[1], 52)), "50% & more");
}

// With the filter off, 0.04 minutes is no movement and 0.05 is; with it on, 0.01 is enough, and
// the symbols "_" and "W" give a point even when nothing changed. A new comment counts as a
// change, a new receipt time alone does not.
TEST_F(StationOps, MovementDecidesTheTrackPoint) {
    struct Case {
        const char* name;
        bool fine;
        std::string lat, lon;
        char symbol;
        std::string comment, received;
        bool track_point;
    } cases[] = {
        {"same report", false, "3859.00N", "07629.00W", '>', "hello", "211200 ", false},
        {"only a new time", false, "3859.00N", "07629.00W", '>', "hello", "211305 ", false},
        {"new comment", false, "3859.00N", "07629.00W", '>', "bye", "211200 ", true},
        {"lat 0.04", false, "3859.04N", "07629.00W", '>', "hello", "211200 ", false},
        {"lat 0.05", false, "3859.05N", "07629.00W", '>', "hello", "211200 ", true},
        {"lon 0.05", false, "3859.00N", "07629.05W", '>', "hello", "211200 ", true},
        {"fine lat 0.01", true, "3859.01N", "07629.00W", '>', "hello", "211200 ", true},
        {"fine unchanged", true, "3859.00N", "07629.00W", '>', "hello", "211200 ", false},
        {"fine underscore", true, "3859.00N", "07629.00W", '_', "hello", "211200 ", true},
        {"fine weather", true, "3859.00N", "07629.00W", 'W', "hello", "211200 ", true},
        {"underscore, filter off", false, "3859.00N", "07629.00W", '_', "hello", "211200 ", false},
    };
    for (const Case& c : cases) {
        Station fresh;
        st = fresh;
        SetUp();
        add_station(st, "QQ2BBB");
        // Written straight into the table, so the starting record leaves no track point and the
        // count below comes from the one store under test.
        st.tables.stations[1] = record("QQ2BBB", "3859.00N", "07629.00W", c.symbol, "hello");
        st.settings.fine_filter = c.fine;
        store(st, pf, record("QQ2BBB", c.lat, c.lon, c.symbol, c.comment, '!', c.received));
        EXPECT_EQ(st.tables.track_count, c.track_point ? 1 : 0) << c.name;
        // The stored record takes the new receipt time even when no track point is made.
        EXPECT_EQ(mid(st.tables.stations[1], 11, 6), left(c.received, 6)) << c.name;
        if (c.track_point) {
            EXPECT_EQ(st.tables.track[1], st.tables.stations[1]) << c.name;
        }
    }
}

// Needs both the alarm index and a movement: QQ1 moves two minutes without being the alarm
// station, and QQ2 first reports the place it already has.
TEST_F(StationOps, AlarmStationThatMovesRaisesTheAlarm) {
    add_many(2);
    st.tables.alarm = 2;
    st.tables.current = 1;
    store(st, pf, record("QQ1", "3901.00N", "07629.00W"));
    EXPECT_FALSE(st.tables.alarm_flag);
    st.tables.current = 2;
    store(st, pf, record("QQ2", "3859.00N", "07629.00W"));
    EXPECT_FALSE(st.tables.alarm_flag);
    store(st, pf, record("QQ2", "3901.00N", "07629.00W"));
    EXPECT_TRUE(st.tables.alarm_flag);
}

TEST_F(StationOps, RangeLimitRejectsFarStations) {
    st.maps.centre_lat = 38.98f;
    st.maps.centre_lon = 76.48f;
    st.settings.range_limit = 70;  // one degree each way
    add_station(st, "QQ2BBB");
    const std::string before = st.tables.stations[1];
    store(st, pf, record("QQ2BBB", "4000.00N", "07629.00W"));  // 1.02 degrees north
    EXPECT_EQ(st.tables.stations[1], before);
    store(st, pf, record("QQ2BBB", "3859.00N", "07800.00W"));  // 1.52 degrees west
    EXPECT_EQ(st.tables.stations[1], before);
    // Apart from the hemisphere letter this is almost the map centre. The signs must count, giving
    // about 78 degrees of difference and not 0.
    store(st, pf, record("QQ2BBB", "3859.00S", "07629.00W"));  // the far side of the equator
    EXPECT_EQ(st.tables.stations[1], before);
    // 39.5 - 38.98 and 77.0 - 76.48 are both 0.52 degrees, inside the limit in each direction.
    store(st, pf, record("QQ2BBB", "3930.00N", "07700.00W"));
    EXPECT_EQ(mid(st.tables.stations[1], 26, 8), "3930.00N");
    // At this value there is no limit in effect: the next position is about 73 degrees of latitude
    // away and is stored.
    st.settings.range_limit = 8192;
    store(st, pf, record("QQ2BBB", "3359.00S", "01800.00E"));
    EXPECT_EQ(mid(st.tables.stations[1], 26, 8), "3359.00S");
}

// The mark that matters is the one already stored, not that of the new report. In mode 1 or -1 an
// own object keeps its record, in mode 0 it is overwritten, and in mode 1 a record with any
// ordinary mark such as "!" is replaced as usual.
TEST_F(StationOps, MasterAndSlaveProtectOwnObjects) {
    struct Case {
        int mode;
        char stored_mark;
        bool replaced;
    } cases[] = {
        {1, '+', false}, {-1, '+', false}, {1, '_', false}, {0, '+', true}, {1, '!', true},
    };
    for (const Case& c : cases) {
        Station fresh;
        st = fresh;
        SetUp();
        add_station(st, "OBJ1");
        st.tables.stations[1] = record("OBJ1", "3859.00N", "07629.00W", '>', "", c.stored_mark);
        st.mode = c.mode;
        store(st, pf, record("OBJ1", "3900.00N", "07629.00W"));
        EXPECT_EQ(mid(st.tables.stations[1], 26, 8) == "3900.00N", c.replaced)
            << c.mode << c.stored_mark;
    }
}

TEST_F(StationOps, TrackBufferFlushesBeforeThe199thPoint) {
    st.settings.logging = false;  // the buffer restarts without a file
    add_station(st, "QQ2BBB");
    for (int i = 0; i < 198; ++i) {
        // The position never changes, so the different comment is what makes every report a track
        // point.
        store(st, pf, record("QQ2BBB", "3859.00N", "07629.00W", '>', "n" + std::to_string(i)));
    }
    EXPECT_EQ(st.tables.track_count, 198);
    EXPECT_EQ(rtrim(mid(st.tables.track[198], 52)), "n197");
    // One station in the table gives point 1 and this report is point 2, so the own entry 0 is not
    // copied into the restarted buffer.
    store(st, pf, record("QQ2BBB", "3859.00N", "07629.00W", '>', "after"));
    // The restarted buffer begins with the station table as it stands, then the new point.
    EXPECT_EQ(st.tables.track_count, 2);
    EXPECT_EQ(rtrim(mid(st.tables.track[2], 52)), "after");
}

TEST_F(StationOps, HourlyCountStopsAt99) {
    add_heard(st, "QQ2BBB");
    st.tables.hour_slot = 4;
    // One call more than the limit: the hundredth must leave the count at 99.
    for (int i = 0; i < 100; ++i) count_packet(st, 1);
    EXPECT_EQ(st.tables.hourly[4][1], 99);
    count_packet(st, 0);  // the own entry's row holds the hour labels
    EXPECT_EQ(st.tables.hourly[4][0], 0);
    // Index 80 lies past the last entry. Nothing is checked afterwards; the call only has to
    // return.
    count_packet(st, 80);
}

TEST_F(StationOps, HourSlotsRollOverPastTwentyThree) {
    st.tables.current_hour = 0;
    advance_hour_slots(st);
    EXPECT_EQ(st.tables.hour_slot, 1);  // slot 0 is no hour, not midnight's
    EXPECT_EQ(st.tables.hourly[1][0], 0);
    for (int hour = 1; hour <= 22; ++hour) {
        st.tables.current_hour = hour;
        advance_hour_slots(st);
        // Stores the hour as station 1's count, so the checks below can tell which hour's counts
        // ended up in which slot.
        st.tables.hourly[st.tables.hour_slot][1] = static_cast<int16_t>(hour);
    }
    EXPECT_EQ(st.tables.hour_slot, 23);
    advance_hour_slots(st);  // same hour: nothing moves
    EXPECT_EQ(st.tables.hour_slot, 23);
    // Slots 1 to 23 already hold hours 0 to 22. The new hour moves them all down by one and takes
    // slot 23, with its label in row 0 and a count of 0.
    st.tables.current_hour = 23;
    advance_hour_slots(st);
    EXPECT_EQ(st.tables.hour_slot, 23);
    EXPECT_EQ(st.tables.hourly[1][0], 1);  // hour 0 dropped out
    EXPECT_EQ(st.tables.hourly[1][1], 1);
    EXPECT_EQ(st.tables.hourly[22][0], 22);
    EXPECT_EQ(st.tables.hourly[22][1], 22);
    EXPECT_EQ(st.tables.hourly[23][0], 23);
    EXPECT_EQ(st.tables.hourly[23][1], 0);
}

// Zulu time is the local time minus the zone: 20:15 at -5 becomes 01:15 on the next day, and 10:30
// at 5.5 becomes 05:00. The day has to carry across the ends of months, years and a leap February.
TEST(TimeTexts, ZuluConversionStepsTheCalendar) {
    struct Case {
        const char* date;
        const char* time;
        double zone;
        const char* ddhhmm;
    } cases[] = {
        {"01-31-2027", "20:15:00", -5, "010115"},   // Jan 31 -> Feb 01
        {"03-01-2027", "02:00:00", 5, "282100"},    // Mar 01 -> Feb 28
        {"03-01-2028", "02:00:00", 5, "292100"},    // leap year: Feb 29
        {"12-31-2026", "22:59:00", -8, "010659"},   // Dec 31 -> Jan 01
        {"01-01-2027", "00:10:00", 1, "312310"},    // Jan 01 -> Dec 31
        {"06-15-2027", "10:30:00", -5, "151530"},   // same day
        {"06-15-2027", "10:30:00", 5.5, "150500"},  // a half-hour zone
    };
    for (const Case& c : cases)
        EXPECT_EQ(ddhhmm(clock_day_hour_minute(c.date, c.time, true, c.zone)), c.ddhhmm)
            << c.date << " " << c.time;
    // With the third argument false the zone is ignored and the local time is used.
    EXPECT_EQ(ddhhmm(clock_day_hour_minute("01-31-2027", "20:15:00", false, -5)), "312015");
}

TEST(TimeTexts, RebuiltFromTheClock) {
    CorePlatform fake(DateTime{2026, 12, 31, 20, 30, 0});
    Station st;
    rebuild_time_texts(st, fake.pf);
    EXPECT_EQ(st.tables.receipt_time, "312030 ");
    EXPECT_EQ(st.tables.own_stamp, "@312030/");
    EXPECT_EQ(st.tables.current_hour, 20);

    st.settings.hf = -1;  // HF with a local clock: zulu time
    // The result shows the zone a fresh Station has: 20:30 becomes 01:30 on the first, five hours
    // later. The hour used for the hourly slots follows the shifted time too.
    rebuild_time_texts(st, fake.pf);
    EXPECT_EQ(st.tables.receipt_time, "010130 ");
    EXPECT_EQ(st.tables.own_stamp, "@010130z");
    EXPECT_EQ(st.tables.current_hour, 1);

    st.settings.pc_zulu = -1;  // the clock is zulu already
    rebuild_time_texts(st, fake.pf);
    EXPECT_EQ(st.tables.own_stamp, "@312030z");
    st.settings.hf = 0;
    rebuild_time_texts(st, fake.pf);
    EXPECT_EQ(st.tables.own_stamp, "@312030z");
}

// The searches go by noted key codes: after adds that push out the oldest, deletes, stores of
// another call into a slot, swaps as the list sort does them and direct edits of the key
// columns, they must find what a plain search of the records finds.
TEST_F(StationOps, SearchesFollowEveryChangeOfTheTables) {
    std::mt19937 rng(3);
    // 121 possible calls for 78 entries, so the searches meet repeated calls as well as absent
    // ones. Keys up to "QQ120" leave column 10 blank, so the plain scan can do without the rule
    // about that column.
    std::uniform_int_distribution<int> call(0, 120), op(0, 9), any(0, 90);
    auto key = [](int n) { return pad("QQ" + std::to_string(n), 10); };
    auto plain = [](const auto& table, int count, const std::string& k) {
        for (int i = 0; i <= count; ++i)
            if (left_view(table[i], 10) == k) return i;
        return -1;
    };
    StationTables& t = st.tables;
    for (int step = 0; step < 4000; ++step) {
        const int count = static_cast<int>(t.count), heard = static_cast<int>(t.heard_count);
        // Entry 0 is picked only while the table is empty; then the delete is refused and the key
        // edit goes to the own record, which the searches cover too.
        const int i = count > 0 ? 1 + any(rng) % count : 0;
        switch (op(rng)) {
            case 0: delete_station(st, pf, i); break;
            case 1: if (count > 1) std::swap(t.stations[i], t.stations[1 + any(rng) % count]); break;
            case 2: if (heard > 1) std::swap(t.heard[1 + any(rng) % heard], t.heard[1 + any(rng) % heard]); break;
            case 3: set_mid(t.stations[i], 1, key(call(rng))); break;
            case 4:
                if (count > 0) {
                    // Set by hand because the searches at the end of the previous step moved the
                    // current index.
                    t.current = static_cast<float>(i);
                    store(st, pf, record(key(call(rng)), "3859.00N", "07629.00W"));
                }
                break;
            case 5: add_heard(st, key(call(rng))); break;
            default: add_station(st, key(call(rng))); break;
        }
        // Read again, since the operation may have added or removed an entry.
        const int n = static_cast<int>(t.count), h = static_cast<int>(t.heard_count);
        for (int c = 0; c <= 120; c += 7) {
            const std::string k = key(c);
            // The scan reads through a const table, so it asks for no writable slot and cannot
            // pass for one of the changes under test.
            ASSERT_EQ(find_station(st, k), plain(std::as_const(t).stations, n, k)) << step << " " << k;
            ASSERT_EQ(find_heard(st, k), plain(std::as_const(t).heard, h, k)) << step << " " << k;
        }
    }
}

}  // namespace
}  // namespace qeva::test

namespace qeva::test {
namespace {

// A busy channel or feed turns the table over in minutes: own objects (live or killed) and the
// tracked and alarm stations stay, the oldest of the others leaves; when every entry is one of
// those, entry 1 leaves after all.
TEST_F(StationOps, TheFullTableKeepsOwnObjectsAndTheTrackedAndAlarmStations) {
    add_many(78);
    set_mid(st.tables.stations[1], 18, "+");
    st.tables.tracked = 2;
    st.tables.alarm = 3;
    set_mid(st.tables.stations[4], 18, "_");
    EXPECT_EQ(add_station(st, "QQNEW"), 78);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(call_at(i), "QQ" + std::to_string(i)) << i;
    // Entries 1 to 4 are all protected, each for a different reason, so QQ5 is the oldest that may
    // leave and the later ones close the gap.
    EXPECT_EQ(call_at(5), "QQ6");
    EXPECT_EQ(st.tables.tracked, 2);
    EXPECT_EQ(st.tables.alarm, 3);
    EXPECT_EQ(call_at(78), "QQNEW");

    for (int i = 1; i <= 78; ++i) set_mid(st.tables.stations[i], 18, "+");
    // With no unprotected entry left the newcomer still gets its place, at the cost of an own
    // object.
    add_station(st, "QQLAST");
    EXPECT_EQ(call_at(1), "QQ2");
    EXPECT_EQ(call_at(78), "QQLAST");
}

// Many turns of a full table (the slots are a ring underneath): the entries still read oldest
// first, the parallel values and the tracked index follow their stations, and deleting from
// the middle of a turned table closes the gap in order.
TEST_F(StationOps, LongTurnoverKeepsOrderValuesAndIndices) {
    add_many(78);
    for (int i = 1; i <= 78; ++i) st.tables.mark[i] = static_cast<float>(i);
    st.tables.tracked = 78;  // QQ78
    for (int i = 79; i <= 300; ++i) {
        add_station(st, "QQ" + std::to_string(i));
        // A new entry starts with mark 0; giving it the station's number lets the checks below
        // compare mark and call at every index.
        st.tables.mark[78] = static_cast<float>(i);
        // The tracked station drops one place with each add, from 77 at QQ79 to 1 at QQ155, and
        // then stays while the entries behind it leave.
        EXPECT_EQ(st.tables.tracked, std::max(1, 78 - (i - 78))) << i;
    }
    // QQ78, tracked, climbed to the top and stays there; the others turned over.
    EXPECT_EQ(call_at(1), "QQ78");
    EXPECT_EQ(st.tables.mark[1], 78);
    for (int i = 2; i <= 78; ++i) {
        // QQ78 keeps one place, so the other 77 hold the newest stations: entry 2 is QQ224 and
        // entry 78 is QQ300.
        EXPECT_EQ(call_at(i), "QQ" + std::to_string(222 + i)) << i;
        EXPECT_EQ(st.tables.mark[i], 222 + i) << i;
    }
    EXPECT_EQ(call_at(0), "QQ0DEM");
    st.tables.tracked = 40;  // QQ262
    // Entry 10 is QQ232. Afterwards QQ231 and QQ233 are neighbours, and the tracked QQ262 moves
    // from 40 to 39.
    ASSERT_TRUE(delete_station(st, pf, 10, false));
    EXPECT_EQ(st.tables.count, 77);
    EXPECT_EQ(call_at(9), "QQ231");
    EXPECT_EQ(call_at(10), "QQ233");
    EXPECT_EQ(st.tables.mark[10], 233);
    EXPECT_EQ(call_at(77), "QQ300");
    EXPECT_EQ(rtrim(st.tables.stations[78]), "");
    EXPECT_EQ(st.tables.tracked, 39);
    EXPECT_EQ(call_at(39), "QQ262");
}

}  // namespace
}  // namespace qeva::test
