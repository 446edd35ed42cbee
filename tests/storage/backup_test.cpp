/*
 * Saves and loads station backups through real files in the fixture's folder, then checks the
 * tables, the screen and the disk. A test typically writes a file, supplies the operator's reply
 * with answers(), calls the save or load, and reads back the shared state st, the screen text and
 * the folders. The reply has to be in place before the call that asks for it. The recurring rule
 * is that a failed save or a refused load leaves the tables as they were, so such tests copy
 * tables first and compare them afterwards. Two tests lower the process's file size limit to break
 * a write part-way.
 */
#include "storage/backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "storage/backup_commands.h"
#include "storage/backup_file.h"
#include "storage/backup_names.h"
#include "storage/storage_fixture.h"

namespace qeva::test {
namespace {

class BackupTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Leaves three stations and three heard entries, the counts that the refused-file test
        // expects to find unchanged.
        fill(3, 2, 2, 1);
    }
    // A small valid backup: one "c" line, two "l" lines and one "p" line, with CRLF ends. After a
    // load QQ7ZZ stands in station slot 1. The QQ0OWN-9 line does not add to the station count, so
    // this file gives a count of 1.
    std::string good_backup() {
        return "c, 40 , 75 , 32 \r\nl,QQ0OWN-9  x\r\nl,QQ7ZZ     211300 >loaded\r\n"
               "p,QQ7ZZ     211300 @211300z3915.00N/07630.00W>loaded\r\n";
    }
    std::vector<std::string> listing(const char* folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(fake.dir / folder))
            names.push_back(e.path().filename().string());
        // directory_iterator gives names in no fixed order, so they are sorted to let tests
        // compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(BackupNames, TypedAndReloadNames) {
    EXPECT_EQ(typed_backup_name("field day", 3), "FIELD DAY.BK");
    EXPECT_EQ(typed_backup_name("a.b", 3), "A.B.BK");  // "." before column 3 does not count
    EXPECT_EQ(typed_backup_name("ab.c", 3), "AB.C");
    // A bare name goes into BAKS, while one that already has a backslash, with or without a drive,
    // stays as typed. An empty folder argument still puts the backslash in front.
    EXPECT_EQ(placed_name("X.BK"), "BAKS\\X.BK");
    EXPECT_EQ(placed_name("C:\\X.BK"), "C:\\X.BK");
    EXPECT_EQ(placed_name("\\X.BK"), "\\X.BK");
    EXPECT_EQ(placed_name("TRIP.DOS", ""), "\\TRIP.DOS");
    // The prefix depends on the number of digits and on the hf flag: four digits without hf give
    // FREQ1479.BK, five digits get HF only with hf set, and seven digits get no prefix even then.
    // A dot in the answer suppresses the extension, and letters are put in upper case.
    struct Case {
        const char* answer;
        bool hf;
        const char* name;
    } cases[] = {{"b", false, "BACKUP.BK"},       {"1479", false, "FREQ1479.BK"},
                 {"14105", false, "14105.BK"},    {"14105", true, "HF14105.BK"},
                 {"1234567", true, "1234567.BK"}, {"145.79", false, "145.79"},
                 {"hf7040", false, "HF7040.BK"},  {"trip", false, "TRIP.BK"}};
    for (const Case& c : cases) EXPECT_EQ(reload_name(c.answer, c.hf), c.name) << c.answer;
}

TEST_F(BackupTest, FrequencyDigitsLoadTheFileAndBecomeTheNextDefault) {
    write("BAKS/FREQ1479.BK", good_backup());
    answers({"1479"});
    load_backup_command(st, pf);
    EXPECT_EQ(left(st.tables.stations[1], 5), "QQ7ZZ");
    EXPECT_EQ(st.storage.frequency_file, "FREQ1479.BK");
    // An empty reply takes the default name, which is now the frequency file remembered by the
    // load.
    answers({""});
    EXPECT_TRUE(save_backup(st, pf));
    // The default was the frequency file; the answered question is not left on screen.
    EXPECT_NE(screen_text().find("SAVING FREQ1479.BK"), std::string::npos);
    EXPECT_EQ(screen_text().find("other than"), std::string::npos);
    // The first 17 characters are the "c" line up to its CR, so the values read by the load come
    // back out in the save.
    EXPECT_EQ(file("BAKS/FREQ1479.BK").substr(0, 17), "c, 40 , 75 , 32 \r");
}

TEST_F(BackupTest, ADottedFrequencyIsUsedUnchanged) {
    write("BAKS/145.79", good_backup());
    answers({"145.79"});
    load_backup_command(st, pf);
    EXPECT_EQ(left(st.tables.stations[1], 5), "QQ7ZZ");
    // The dotted name loads like the others but is not remembered as the next default.
    EXPECT_TRUE(st.storage.frequency_file.empty());
}

TEST_F(BackupTest, TheDialogueListsTheBackupsAndEnterLeavesIt) {
    write("BAKS/FREQ1479.BK", good_backup());
    const auto before = st.tables.stations;
    answers({""});
    load_backup_command(st, pf);
    EXPECT_NE(screen_text().find("FREQ1479.BK"), std::string::npos);
    EXPECT_NE(screen_text().find("load aborted... "), std::string::npos);
    EXPECT_NE(screen_text().find("QEVA HAS RESUMED PROCESSING..."), std::string::npos);
    EXPECT_EQ(st.tables.stations, before);
}

TEST_F(BackupTest, NoneWritesNothingButClosesTheNmeaLog) {
    st.sensors.nmea_log_open = true;
    answers({"none"});
    // Answering "none" counts as success, unlike a failed save, which returns false and leaves the
    // NMEA log open.
    EXPECT_TRUE(save_backup(st, pf));
    EXPECT_TRUE(listing("BAKS").empty());
    EXPECT_TRUE(listing("HSTS").empty());
    EXPECT_FALSE(st.sensors.nmea_log_open);
    EXPECT_EQ(screen_text().find("SAVING"), std::string::npos);
}

TEST_F(BackupTest, BackupBkWritesNoHistoryAndANamedSaveWritesBoth) {
    st.settings.logging = false;  // forced all the same
    st.tables.track_count = 2;
    // Track slots count from 1. The trailing blanks of the second record must be gone in the
    // history file below.
    st.tables.track[1] = "QQ1AB     first";
    st.tables.track[2] = "QQ1AB     second   ";
    answers({"backup"});
    EXPECT_TRUE(save_backup(st, pf));
    EXPECT_EQ(listing("BAKS"), std::vector<std::string>{"BACKUP.BK"});
    EXPECT_TRUE(listing("HSTS").empty());
    EXPECT_TRUE(listing("LOGS").empty());
    // With no frequency file remembered, an empty reply takes a name made from the time,
    // BK211432.BK. The history and log files carry the same six digits.
    answers({""});
    EXPECT_TRUE(save_backup(st, pf));
    EXPECT_EQ(listing("BAKS"), (std::vector<std::string>{"BACKUP.BK", "BK211432.BK"}));
    EXPECT_EQ(file("HSTS/TK211432.HST"), "QQ1AB     first\r\nQQ1AB     second\r\n");
    EXPECT_EQ(listing("LOGS"), std::vector<std::string>{"BL211432.LOG"});
    // In DX-cluster mode the log is a DX log.
    st.settings.dx_cluster = -1;
    // A new receipt time gives the third save names of its own, so the DX log cannot be confused
    // with files from the save before.
    st.tables.receipt_time = "211433 ";
    answers({""});
    EXPECT_TRUE(save_backup(st, pf));
    EXPECT_TRUE(exists("LOGS/DX211433.LOG"));
}

TEST_F(BackupTest, ASaveIntoAMissingFolderChangesNothingAndSaysWhy) {
    std::filesystem::remove(fake.dir / "BAKS");
    st.sensors.nmea_log_open = true;
    const auto stations = st.tables.stations;
    answers({"x"});
    EXPECT_FALSE(save_backup(st, pf));
    EXPECT_NE(screen_text().find("ERROR! Check your QEVA SUBDIRECTORIES"), std::string::npos);
    EXPECT_NE(screen_text().find("NOT SAVED!"), std::string::npos);
    // The log stays open and HSTS stays empty, because a save that cannot write its backup must
    // stop before these side effects.
    EXPECT_TRUE(st.sensors.nmea_log_open);
    EXPECT_EQ(st.tables.stations, stations);
    EXPECT_TRUE(listing("HSTS").empty());
}

// A file size limit smaller than the new backup: the write fails, the old file stays byte for
// byte, no temporary file is left, and the program goes on.
TEST_F(BackupTest, AFileSizeLimitLeavesTheOldBackupWhole) {
    write("BAKS/BACKUP.BK", good_backup());
    const std::string old = file("BAKS/BACKUP.BK");
    // Fills the tables far enough that the new backup exceeds the 4096 bytes allowed below; with
    // the small set-up tables the write could fit and nothing would fail.
    fill(78, 23, 79, 23);
    // Ignoring SIGXFSZ turns the overrun into a write error that the code can handle. With the
    // default action the signal would end the test process.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays, so an unprivileged process can raise
    // the soft one again afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = write_backup_file(st, pf, "BAKS\\BACKUP.BK");
    // The limit applies to the whole process, so it is put back before the expectations run and
    // before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_EQ(file("BAKS/BACKUP.BK"), old);
    EXPECT_EQ(listing("BAKS"), std::vector<std::string>{"BACKUP.BK"});
    EXPECT_NE(screen_text().find("NOT SAVED!"), std::string::npos);
}

// The same limit with the signal's default action: the save is killed half-way, and the old
// backup is still there as it was.
TEST_F(BackupTest, ASaveKilledBySigxfszLeavesTheOldBackup) {
    write("BAKS/BACKUP.BK", good_backup());
    const std::string old = file("BAKS/BACKUP.BK");
    fill(78, 23, 79, 23);
    // The save runs in a child because it is meant to die. The child has its own copy of st and pf
    // but shares the folder on disk, so the parent can inspect the file afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        write_backup_file(st, pf, "BAKS\\BACKUP.BK");
        // Reached only if the limit did not kill the save. _exit skips the test framework's and
        // the fixture's clean-up in the child, and the normal exit status makes the parent's check
        // fail.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WTERMSIG has a meaning only when WIFSIGNALED is true, hence the order of the two tests.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(file("BAKS/BACKUP.BK"), old);
}

TEST_F(BackupTest, FilesThatAreNoBackupAreRefusedWithTheTablesIntact) {
    write("BAKS/EMPTY.BK", "");
    // The length of 22 keeps the three NUL bytes, which would otherwise end the string early: 15
    // bytes of "c" line, then 7 more. The literal is split after \x7f because the E that follows
    // would be read as another hex digit. The valid first line shows that a good start is not
    // enough for acceptance.
    write("BAKS/BINARY.BK", std::string("c, 1 , 2 , 3 \r\n\x7f" "ELF\0\0\0", 22));
    write("BAKS/NOTES.BK", "Shopping list:\r\nmilk, eggs\r\n");
    // 20 << 20 is 20,971,520 filler bytes, well above the 1 MB limit, again after a valid first
    // line.
    write("BAKS/HUGE.BK", "c, 1 , 2 , 3 \r\n" + std::string(20 << 20, 'x'));
    const auto stations = st.tables.stations;
    const auto heard = st.tables.heard;
    const float lat = st.maps.centre_lat;
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {{"EMPTY", "empty file"},
                 {"BINARY", "not a text file"},
                 {"NOTES", "not a backup file"},
                 {"HUGE", "larger than 1 MB"}};
    for (char mode : {'L', 'A'}) {
        for (const Case& c : cases) {
            // The stored mode is reset for each case. With 'L' passed in, finding "A" afterwards
            // shows that a refused load does not leave the requested mode behind.
            st.storage.load_mode = "A";
            answers({c.name});
            load_backup_dialogue(st, pf, mode);
            EXPECT_NE(screen_text().find(std::string("BAKS\\") + c.name + ".BK not loaded: " + c.why),
                      std::string::npos)
                << c.name;
            EXPECT_EQ(st.tables.stations, stations);
            EXPECT_EQ(st.tables.heard, heard);
            EXPECT_EQ(st.tables.count, 3);
            EXPECT_EQ(st.tables.heard_count, 3);
            EXPECT_FLOAT_EQ(st.maps.centre_lat, lat);
            EXPECT_EQ(st.storage.load_mode, "A");
        }
    }
}

// The quit would write a new BACKUP.BK over a refused one: it is moved aside first, and the
// top row and the operator's log say why.
TEST_F(BackupTest, ARefusedBackupBkIsReportedAndKept) {
    std::vector<std::string> log;
    pf.diagnostic = [&](const std::string& line) { log.push_back(line); };
    const std::string garbage(2000, '\0');
    const auto stations = st.tables.stations;
    // In the second round BACKUP.BK.refused is already taken, so the next refused file must get
    // the suffix .2 instead of replacing it.
    for (const char* kept : {"BACKUP.BK.refused", "BACKUP.BK.refused.2"}) {
        write("BAKS/BACKUP.BK", garbage);
        log.clear();
        EXPECT_FALSE(load_backup(st, pf, "BACKUP.BK"));
        EXPECT_EQ(file(std::string("BAKS/") + kept), garbage);
        EXPECT_FALSE(exists("BAKS/BACKUP.BK"));
        EXPECT_NE(row(1).find("BAKS\\BACKUP.BK-Refused: not a text file"), std::string::npos) << row(1);
        // Stops the test here if there is no line, since log[0] would then be out of range.
        // Clearing the log in each round makes the expected size 1 both times.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], std::string("qeva: BAKS\\BACKUP.BK not loaded: not a text file; kept as BAKS\\") + kept);
        EXPECT_EQ(st.tables.stations, stations);
    }
    // Another file refused stays where it is: no quit writes over it.
    write("BAKS/NOTES.BK", garbage);
    EXPECT_FALSE(load_backup(st, pf, "NOTES.BK"));
    EXPECT_TRUE(exists("BAKS/NOTES.BK"));
}

TEST_F(BackupTest, ALoadSaysHowManyDamagedLinesItSkipped) {
    std::vector<std::string> log;
    pf.diagnostic = [&](const std::string& line) { log.push_back(line); };
    // Two further lines contain bytes outside printable text. They are skipped and counted while
    // the good lines still load, unlike the binary file above, which is refused as a whole.
    write("BAKS/HURT.BK", good_backup() + "p,QQ8ZZ\r\x01\r\n\xff\xfe\r\n");
    // In mode "L" the file replaces the tables: the three stations from the set-up give way to
    // QQ7ZZ, and the count falls from 3 to 1.
    st.storage.load_mode = "L";
    EXPECT_TRUE(load_backup(st, pf, "HURT.BK"));
    EXPECT_EQ(st.tables.count, 1);
    EXPECT_NE(screen_text().find("BAKS\\HURT.BK loaded; 2 damaged lines skipped"), std::string::npos);
    ASSERT_EQ(log.size(), 1u);
}

TEST_F(BackupTest, AMissingFileIsReportedAndChangesNothing) {
    const auto stations = st.tables.stations;
    EXPECT_FALSE(load_backup(st, pf, "NOSUCH.BK"));
    EXPECT_NE(screen_text().find("BAKS\\NOSUCH.BK-NotFound"), std::string::npos);
    EXPECT_EQ(st.tables.stations, stations);
}

TEST_F(BackupTest, OnlyOtherFilesThanBackupBkSwitchFadingOff) {
    write("BAKS/BACKUP.BK", good_backup());
    write("BAKS/OTHER.BK", good_backup());
    // BACKUP.BK has to be loaded first: the other file switches fading off, and fade would then be
    // false whichever name came next.
    ASSERT_TRUE(load_backup(st, pf, "BACKUP.BK"));
    EXPECT_TRUE(st.settings.fade);
    ASSERT_TRUE(load_backup(st, pf, "OTHER.BK"));
    EXPECT_FALSE(st.settings.fade);
    EXPECT_GE(st.loop.fade_off_time, 0);
}

TEST_F(BackupTest, ZeroMemoryEmptiesTheTables) {
    // These values differ from the cleared ones, so the checks below cannot pass by accident. Slot
    // 0 still holds a station after clearing, so -1 rather than 0 means that nothing is tracked or
    // alarmed.
    st.tables.tracked = 1;
    st.tables.alarm = 2;
    st.tables.mark[1] = -1;
    st.storage.load_mode = "A";
    zero_memory(st, pf);
    EXPECT_EQ(st.tables.count, 0);
    EXPECT_EQ(st.tables.heard_count, 0);
    EXPECT_EQ(st.tables.hour_slot, 0);
    EXPECT_EQ(st.tables.beacon_log_count, 0);
    EXPECT_EQ(st.tables.hourly[1][1], 0);
    EXPECT_EQ(st.tables.mark[1], 0);
    EXPECT_EQ(st.tables.tracked, -1);
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(st.messages.mail_newest, 0);
    EXPECT_EQ(rtrim(st.messages.mail[1]), "");
    EXPECT_EQ(st.storage.load_mode, "L");
    EXPECT_EQ(st.tables.stations[0].substr(0, 8), "QQ0OWN-9");
}

}  // namespace
}  // namespace qeva::test
