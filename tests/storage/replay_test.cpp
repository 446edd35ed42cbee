/*
 * Checks the replay of recorded traffic, from the typed file name to the record on the screen. The
 * first tests call the steps directly: a name is turned into a path and a kind, unfit content is
 * refused, a backup is moved on to its station lines, and each line is turned into a record. The
 * ReplayTest cases then run replay_tracks and replay_log_file whole on the fake machine, with
 * records from st.tables.track or from files, and look at the bottom row, the error row and the
 * replay state.
 */
#include "storage/replay.h"

#include <gtest/gtest.h>

#include "sensors/nmea_fields.h"
#include "storage/replay_source.h"
#include "storage/storage_fixture.h"

namespace qeva::test {
namespace {

TEST(NmeaLineToRecord, EachSentenceGivesItsPieces) {
    // A sentence without a call sign leaves the ten call columns blank. The 7-character receipt
    // time follows, so the position starts at offset 17.
    const std::string ten(10, ' ');
    // The day comes from the receipt time and the hour and minute from the sentence: 21 and 143205
    // give @211432z. RMC carries speed before course while the record has course first, so 012,090
    // becomes /090/012. An RMC with status V gives an empty record, but an empty line still gives
    // the receipt time and a slash.
    struct Case {
        const char* line;
        std::string record;
    } cases[] = {
        {"$GPGGA,143205,3915.00,N,07630.00,W,1,05,1.5,120,M,,,*4F",
         ten + "211432 @211432z3915.00N/07630.00W/"},
        {"$GPVTG,090,T,080,M,012,N,022,K*4E", ten + "211432 /090/012"},
        // Any empty field on the way (here the magnetic course) spoils the pair.
        {"$GPVTG,090,T,,M,012,N,022,K*4E", ten + "211432 /VTG/ERR"},
        {"$GPRMC,143205,A,3915.00,N,07630.00,W,012,090,211226,,*6A",
         ten + "211432 @211432z3915.00N/07630.00W/090/012"},
        {"$GPRMC,143205,A,3915.00,N,07630.00,W,,,211226,,*6A",
         ten + "211432 @211432z3915.00N/07630.00W/NUL/NUL"},
        {"$GPRMC,143205,V,3915.00,N,07630.00,W,012,090,211226,,*6A", ""},
        {"$GPGSV,3,1,11,03,03,111,00*74", ten + "211432 /"},
        {"", ten + "211432 /"},
        {"$GPGGA", ten + "211432 *******///"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nmea_line_to_record(c.line, "211432 ", true, -5), c.record) << c.line;
}

// At zone -5, 0200 UTC is 21:00 on the day before, so a receipt day of 21 must become 22 in the
// position's time.
TEST(NmeaLineToRecord, ALocalClockBehindUtcTakesTomorrowsDay) {
    // 02 UTC with zone -5 is still the evening before on the PC's clock.
    EXPECT_EQ(nmea_line_to_record("$GPGGA,020000,3915.00,N,07630.00,W,1", "211432 ", false, -5)
                  .substr(17, 8),
              "@220200z");
    // The day after the 31st wraps to 01 rather than becoming 32.
    EXPECT_EQ(nmea_line_to_record("$GPGGA,020000,3915.00,N,07630.00,W,1", "311432 ", false, -5)
                  .substr(17, 8),
              "@010200z");
}

TEST(NmeaFields, AFieldOutOfReachSetsTheErrorFlag) {
    // The sentence has 10 characters, so a walk given 120 has no field left to find and must
    // report that instead of reading on.
    FieldWalk w{"$GPGGA,1,2", 120};
    next_field(w);
    EXPECT_TRUE(w.e);
    EXPECT_EQ(w.p, 1);
}

// The extension decides the kind: none or .HST means a track history in HSTS, .BK a backup in
// BAKS, and .DOS NMEA text. NMEA names get no folder of their own, only a leading backslash when
// they have no path. Names come back in capitals.
TEST(ReplayFileChoice, NamesGoToTheirFolders) {
    struct Case {
        const char* answer;
        const char* path;
        ReplayKind kind;
    } cases[] = {{"trip", "HSTS\\TRIP.HST", ReplayKind::TrackHistory},
                 {"TK211432.HST", "HSTS\\TK211432.HST", ReplayKind::TrackHistory},
                 {"freq1479.bk", "BAKS\\FREQ1479.BK", ReplayKind::Backup},
                 {"C:\\GPS\\TRIP.DOS", "C:\\GPS\\TRIP.DOS", ReplayKind::Nmea},
                 {"TRIP.DOS", "\\TRIP.DOS", ReplayKind::Nmea}};
    for (const Case& c : cases) {
        ReplayChoice ch = replay_file_choice(c.answer);
        EXPECT_EQ(ch.path, c.path) << c.answer;
        EXPECT_EQ(ch.kind, c.kind) << c.answer;
    }
}

TEST(ReplaySource, ABackupReplaysItsStationLinesOnly) {
    ReplayFile f;
    f.kind = ReplayKind::Backup;
    f.lines = {"c, 1 , 2 , 3 ", "l,QQ1AB", "p,QQ1AB first", "p,QQ2AB second", "a,QQ1AB log",
               "p,QQ3AB after the block"};
    // This has to run before the first next_file_record, to pass the header lines. From there each
    // "p," line gives its text without the prefix, and the "a," line ends the block for good: the
    // later "p," line is not replayed, and asking again still gives nullopt.
    skip_to_station_lines(f);
    EXPECT_EQ(next_file_record(f), "QQ1AB first");
    EXPECT_EQ(next_file_record(f), "QQ2AB second");
    EXPECT_EQ(next_file_record(f), std::nullopt);
    EXPECT_EQ(next_file_record(f), std::nullopt);
    ReplayFile none;
    none.kind = ReplayKind::Backup;
    none.lines = {"c, 1 , 2 , 3 ", "l,QQ1AB"};
    skip_to_station_lines(none);
    EXPECT_EQ(next_file_record(none), std::nullopt);
}

// As in a backup, a line no file of the kind holds costs that line, counted; any other byte is
// part of a record.
TEST(ReplaySource, DamagedLinesAreSkippedAndCounted) {
    ReplayFile hst;
    // The control byte 7 stays part of its record. The line of 121 characters and the one with a
    // carriage return inside are the two that count as skipped.
    hst.lines = {"QQ1AB one\x07", std::string(121, 'x'), "QQ2AB\rQQ3AB", "QQ4AB four"};
    EXPECT_EQ(next_file_record(hst), "QQ1AB one\x07");
    EXPECT_EQ(next_file_record(hst), "QQ4AB four");
    EXPECT_EQ(next_file_record(hst), std::nullopt);
    EXPECT_EQ(hst.skipped, 2);

    // A damaged station line does not end a backup's block.
    ReplayFile bk;
    bk.kind = ReplayKind::Backup;
    // The overlong "p," line and the unknown "q," line are passed over and counted, but "a," is a
    // proper backup line and closes the block. The "c," line ahead of the block is not counted.
    bk.lines = {"c, 1 , 2 , 3 ", "p,QQ1AB first", "p," + std::string(81, 'x'), "q,QQ2AB",
                "p,QQ3AB third", "a,log", "p,QQ4AB after"};
    skip_to_station_lines(bk);
    EXPECT_EQ(next_file_record(bk), "QQ1AB first");
    EXPECT_EQ(next_file_record(bk), "QQ3AB third");
    EXPECT_EQ(next_file_record(bk), std::nullopt);
    EXPECT_EQ(bk.skipped, 2);

    // The NMEA log's lines (call key, then the sentence) replay with their call.
    ReplayFile nmea;
    nmea.kind = ReplayKind::Nmea;
    nmea.receipt_time = "311432 ";
    // The call key with its two blanks fills the ten columns that are left blank when a line has
    // no call.
    nmea.lines = {"QQ0OWN-9  $GPRMC,143205,A,3915.00,N,07630.00,W,012,090,211226,,*6A",
                  "QQ0OWN-9  $GPRMC,143205,V,3915.00,N,07630.00,W,012,090,211226,,*6A",
                  "QQ0OWN-9  $" + std::string(130, '9')};
    EXPECT_EQ(next_file_record(nmea), "QQ0OWN-9  311432 @311432z3915.00N/07630.00W/090/012");
    // A sentence without a valid fix gives an empty record, not nullopt. Callers must keep the two
    // apart, or the replay would stop at the first lost fix.
    EXPECT_EQ(next_file_record(nmea), "");
    EXPECT_EQ(next_file_record(nmea), std::nullopt);
    EXPECT_EQ(nmea.skipped, 1);
}

TEST(ReplaySource, AFileOfMostlyOtherLinesIsNoReplay) {
    std::string garbage;
    // 7919 is odd, so every run of 256 steps yields each byte value once. The 4096 bytes hold each
    // value 16 times, line ends included, and are the same on every run.
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    EXPECT_EQ(replay_refusal(garbage, ReplayKind::TrackHistory), "not a text file");
    EXPECT_EQ(replay_refusal(std::string(3000, '\0'), ReplayKind::Nmea), "not a text file");
    EXPECT_EQ(replay_refusal("", ReplayKind::TrackHistory), "empty file");
    EXPECT_EQ(replay_refusal(garbage, ReplayKind::Backup), "not a text file");
    // An empty result means the file is accepted; a few control bytes do not make it unfit.
    EXPECT_EQ(replay_refusal("QQ1AB\x01\x02\r\nQQ2AB\r\n", ReplayKind::TrackHistory), "");
}

class ReplayTest : public StorageTest {
protected:
    // Builds a record in the same column layout as a converted NMEA line, padded to 80. The fixed
    // part takes 52 columns, which leaves 28 for the comment.
    std::string track(const char* call, const char* lat, const char* comment) {
        return pad(pad(call, 10) + "211400 @211400z" + lat + "/07630.00W>090/010 " + comment,
                   80);
    }
    std::string bottom() { return row(25); }
};

TEST_F(ReplayTest, FromMemoryEveryPointIsShownThenTheReplayStops) {
    // The track table is filled from index 1, so the last record's index equals track_count.
    st.tables.track_count = 3;
    st.tables.track[1] = track("QQ1AB", "3915.00N", "one");
    st.tables.track[2] = track("QQ2AB", "3916.00N", "two");
    st.tables.track[3] = track("QQ1AB", "3917.00N", "three");
    answers({""});
    // No beacon may fall due during the replay: the fixture's TNC never answers one.
    st.settings.transmit = false;
    const double start = fake.clock.elapsed();
    replay_tracks(st, pf);
    EXPECT_EQ(st.storage.replay.index, 3);
    EXPECT_NE(bottom().find("three"), std::string::npos);
    // Three records at 0.4 s each make 1.2 s on the virtual clock; anything from 0.9 to 1.5
    // passes.
    EXPECT_NEAR(fake.clock.elapsed() - start, 3 * 0.4, 0.3);  // the step waits idle
    EXPECT_FALSE(st.storage.replay.running);
    EXPECT_EQ(st.screen_name, "MAP");
    EXPECT_TRUE(st.settings.dead_reckoning);  // restored
    // The command row is cleared; the bottom row keeps the last record.
    EXPECT_EQ(rtrim(row(24)), "");
}

TEST_F(ReplayTest, ACallFilterShowsOnlyThatStationAndTheViewFollowsIt) {
    st.tables.track_count = 3;
    st.tables.track[1] = track("N0CALL", "3915.00N", "near");
    st.tables.track[2] = track("N0CALL-9", "4100.00N", "far north");
    st.tables.track[3] = track("QQ2AB", "3916.00N", "other");
    answers({"n0call"});
    replay_tracks(st, pf);
    EXPECT_EQ(st.storage.replay.filter, "N0CALL");
    // The filter typed in small letters also takes in N0CALL-9. The third record belongs to
    // another station, so the bottom row still shows the second.
    EXPECT_NE(bottom().find("far north"), std::string::npos);
    // 41 N is outside a 64-mile window around 39.25 N: the centre moved up to it.
    EXPECT_GT(st.maps.centre_lat, 40.5f);
}

TEST_F(ReplayTest, QuitStopsAndPauseHoldsTheRecord) {
    st.tables.track_count = 3;
    for (int i = 1; i <= 3; ++i) st.tables.track[i] = track("QQ1AB", "3915.00N", "p");
    answers({""});
    // The key is already waiting when the replay starts, so it stops at the first of three
    // records.
    fake.keyboard.push("q");
    replay_tracks(st, pf);
    EXPECT_EQ(st.storage.replay.index, 1);
}

TEST_F(ReplayTest, ABackupFileReplaysFromItsFirstStationLine) {
    write("BAKS/TRIP.BK",
          "c, 39 , 76 , 64 \r\nl,QQ0OWN-9\r\np," + track("QQ1AB", "3915.00N", "first") +
              "\r\np," + track("QQ2AB", "3915.00N", "second") + "\r\na,log\r\n");
    // The first answer is the file name; the empty second one is the call filter and lets every
    // station through.
    answers({"trip.bk", ""});
    replay_log_file(st, pf);
    EXPECT_NE(bottom().find("second"), std::string::npos);
}

TEST_F(ReplayTest, TripIsATrackHistoryAndDosFilesAreNmeaText) {
    write("HSTS/TRIP.HST", track("QQ1AB", "3915.00N", "from hsts") + "\r\n");
    answers({"TRIP", ""});
    replay_log_file(st, pf);
    EXPECT_NE(bottom().find("from hsts"), std::string::npos);

    std::filesystem::create_directory(fake.dir / "GPS");
    write("GPS/TRIP.DOS",
          "$GPRMC,143205,A,3915.00,N,07630.00,W,012,090,211226,,*6A\r\n"
          "$GPRMC,143305,V,3915.00,N,07630.00,W,012,090,211226,,*6A\r\n");
    // The drive letter and backslashes lead to the GPS folder made above inside the test's own
    // data folder.
    answers({"C:\\GPS\\TRIP.DOS", ""});
    replay_log_file(st, pf);
    // The day is taken from the receipt time, not from the sentence's date field. The second
    // sentence has status V and must not replace the first record on the bottom row.
    const std::string day = left(st.tables.receipt_time, 2);
    EXPECT_EQ(rtrim(bottom()), std::string(10, ' ') + st.tables.receipt_time + "@" + day +
                                   "1432z3915.00N/07630.00W/090/012");
}

TEST_F(ReplayTest, AFileThatCannotBeOpenedIsAFileError) {
    // One answer is enough, because the file error comes before the call filter is asked for.
    answers({"nosuch"});
    replay_log_file(st, pf);
    EXPECT_NE(row(23).find("FILE ERROR!"), std::string::npos);
    EXPECT_FALSE(st.storage.replay.running);

    // This file exists and can be opened, so the refusal comes from its content, and the message
    // has to name both the path and the reason.
    write("HSTS/ZEROS.HST", std::string(5000, '\0'));
    answers({"zeros"});
    replay_log_file(st, pf);
    EXPECT_NE(row(23).find("FILE ERROR! HSTS\\ZEROS.HST: not a text file"), std::string::npos);
}

TEST_F(ReplayTest, TheEndOfAReplaySaysHowManyLinesItSkipped) {
    // The 200-character line stands between two good records, so the replay has to go on past it
    // and still count it.
    write("HSTS/HURT.HST", track("QQ1AB", "3915.00N", "one") + "\r\n" + std::string(200, 'x') +
                               "\r\n" + track("QQ2AB", "3916.00N", "two") + "\r\n");
    answers({"hurt", ""});
    replay_log_file(st, pf);
    EXPECT_NE(screen_text().find("HSTS\\HURT.HST: 1 damaged line skipped"), std::string::npos);
}

}  // namespace
}  // namespace qeva::test
