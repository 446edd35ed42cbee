/*
 * Fills the track and beacon log buffers past their limits and checks when they are written to
 * HSTS and LOGS, and what stays in memory. Track points go in through store(), as received reports
 * do, while beacon log records are appended or set directly. Both buffers count slots from 1. The
 * tests depend on the fixture's time of 211432, which names the files, and on the logging setting,
 * which decides whether an unforced write makes a file.
 */
#include <gtest/gtest.h>

#include "core/beacon_log_append.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "storage/beacon_log.h"
#include "storage/storage_fixture.h"
#include "storage/track_history.h"

namespace qeva::test {
namespace {

class LogFilesTest : public StorageTest {
protected:
    // Stores n moved reports of QQ2BBB, each a new track point.
    void moves(int n, int from = 0) {
        // The minutes of latitude change with i, so neighbouring reports differ in position and
        // count as moves. The p number at the end identifies a record later: a run from 0 ends its
        // 198th record with p197.
        for (int i = from; i < from + n; ++i) {
            const std::string lat = "38" + zero_pad(i % 60, 2) + ".00N";
            store(st, pf,
                  pad(pad("QQ2BBB", 10) + "211200 !******/" + lat + "/07629.00W>090/030 p" +
                          std::to_string(i),
                      80));
        }
    }
    int lines(const std::string& rel) {
        const std::string f = file(rel);
        // Each record in a file ends in CRLF, so the number of newlines is the number of records.
        return static_cast<int>(std::count(f.begin(), f.end(), '\n'));
    }
};

TEST_F(LogFilesTest, The198thPointRestartsTheBufferWithoutAFileWhenLogIsOff) {
    st.settings.logging = false;
    qeva::add_station(st, "QQ2BBB");
    moves(198);
    // Adding the station put no point in the buffer; the 198 moves alone fill it.
    EXPECT_EQ(st.tables.track_count, 198);
    moves(1, 198);
    // The 199th point starts the buffer again, and the count is then 2, not 1.
    EXPECT_EQ(st.tables.track_count, 2);
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "HSTS"));
}

TEST_F(LogFilesTest, The198thPointWritesTheHistoryFirstWhenLogIsOn) {
    qeva::add_station(st, "QQ2BBB");
    moves(199);
    ASSERT_TRUE(exists("HSTS/TK211432.HST"));
    // The file has 198 lines although 199 points were stored: the full buffer is written before
    // the new point goes in.
    EXPECT_EQ(lines("HSTS/TK211432.HST"), 198);
    const std::string f = file("HSTS/TK211432.HST");
    EXPECT_EQ(f.substr(0, f.find("\r\n")), rtrim(pad("QQ2BBB", 10) + "211200 !******/3800.00N/"
                                                                        "07629.00W>090/030 p0"));
    EXPECT_EQ(st.tables.track_count, 2);
    EXPECT_NE(screen_text().find(" | TRACK-HISTORY=TK211432.HST"), std::string::npos);
}

TEST_F(LogFilesTest, WithoutHstsTheBufferStopsAtItsLastSlotUntilAWriteWorks) {
    std::filesystem::remove(fake.dir / "HSTS");
    qeva::add_station(st, "QQ2BBB");
    moves(230);
    EXPECT_EQ(st.tables.track_count, 198);
    // Slot 198 still holds p197, so the 32 points from p198 to p229 did not overwrite what is
    // waiting to be written.
    EXPECT_EQ(right(rtrim(st.tables.track[198]), 4), "p197");
    std::filesystem::create_directory(fake.dir / "HSTS");
    // The next point tries the write again, and now that the folder exists the buffer restarts as
    // usual.
    moves(1, 230);
    EXPECT_EQ(lines("HSTS/TK211432.HST"), 198);
    EXPECT_EQ(st.tables.track_count, 2);
}

TEST_F(LogFilesTest, ASecondFileInTheSameMinuteIsAddedToTheFirst) {
    st.tables.track_count = 1;
    st.tables.track[1] = "first";
    ASSERT_TRUE(write_track_history(st, pf, true));
    st.tables.track_count = 1;
    st.tables.track[1] = "second";
    // File names go down to the minute, so the second write meets the first one's file and must
    // append to it or lose "first".
    ASSERT_TRUE(write_track_history(st, pf, true));
    EXPECT_EQ(file("HSTS/TK211432.HST"), "first\r\nsecond\r\n");
    st.tables.beacon_log_count = 1;
    st.tables.beacon_log[1] = "log one";
    ASSERT_TRUE(write_beacon_log(st, pf, true));
    st.tables.beacon_log[1] = "log two";
    ASSERT_TRUE(write_beacon_log(st, pf, true));
    EXPECT_EQ(file("LOGS/BL211432.LOG"), "log one\r\nlog two\r\n");
}

TEST_F(LogFilesTest, The80thRecordAsksForAFlushAndTheNextAskComesAfterTheMarkerRollsDown) {
    for (int i = 1; i <= 79; ++i) append_beacon_log(st, "rec " + std::to_string(i));
    EXPECT_FALSE(st.tables.beacon_log_flush);
    append_beacon_log(st, "rec 80");
    EXPECT_TRUE(st.tables.beacon_log_flush);
    // The count stays at 79: the records move down one slot and the newest takes the last.
    EXPECT_EQ(st.tables.beacon_log_count, 79);
    EXPECT_EQ(st.tables.beacon_log[1], "rec 2");

    // Cleared by hand so that the loop below reacts to a new request and not to this one.
    st.tables.beacon_log_flush = false;
    ASSERT_TRUE(write_beacon_log(st, pf, false));
    EXPECT_EQ(lines("LOGS/BL211432.LOG"), 79);
    // The marker is the record before the newest, since "rec 80" is in slot 79.
    EXPECT_EQ(st.tables.beacon_log_marker, "rec 79");
    // "rec 79" is in slot 78; 76 records later it stands in slot 2, seen by the next one.
    int asked_at = 0;
    // Stops at the first request. If none comes by record 200, asked_at stays 0 and the check
    // fails.
    for (int i = 81; i <= 200 && !asked_at; ++i) {
        append_beacon_log(st, "rec " + std::to_string(i));
        if (st.tables.beacon_log_flush) asked_at = i;
    }
    EXPECT_EQ(asked_at, 80 + 77);
}

TEST_F(LogFilesTest, AFailedLogWriteKeepsTheMarkerSoTheNextRolloverAsksAgain) {
    std::filesystem::remove(fake.dir / "LOGS");
    st.tables.beacon_log_count = 2;
    st.tables.beacon_log[1] = "a";
    st.tables.beacon_log[2] = "b";
    EXPECT_FALSE(write_beacon_log(st, pf, true));
    EXPECT_TRUE(st.tables.beacon_log_marker.empty());
    // The records must stay in memory, as nothing has reached the disk.
    EXPECT_EQ(st.tables.beacon_log_count, 2);
}

TEST_F(LogFilesTest, WithLogOffOnlyAForcedWriteMakesAFile) {
    st.settings.logging = false;
    st.tables.beacon_log_count = 1;
    st.tables.beacon_log[1] = "x";
    // This flush is not forced, so it respects the setting; a named backup save writes its log
    // even with logging off.
    flush_beacon_log(st, pf);
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "LOGS"));
}

}  // namespace
}  // namespace qeva::test
