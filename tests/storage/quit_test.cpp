/*
 * Runs both ways of ending the program against the fake machine: quit_command, which is driven by
 * scripted keys and answers, and quit_with_defaults, which asks nothing. Keys, answers and files
 * are put in place before the call, since the call runs to its end inside the test. The outcome is
 * then read from the text sent to the TNC, the screen rows, BAKS/BACKUP.BK and the flags in st.
 */
#include "storage/quit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

#include "storage/storage_fixture.h"
#include "tnc/tnc_ports.h"

namespace qeva::test {
namespace {

class QuitTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        add_station(1);
        add_heard(1, 2);
    }
    // The first line is a title, not a command: the tests that call this expect ECHO ON among the
    // sent text but no trace of the title.
    void restore_file() {
        write("SYSTEM/RESTORE.TNC", "My TNC settings\r\nECHO ON\r\n");
    }
};

TEST_F(QuitTest, QHandsTheTncBackSavesBackupAndEnds) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    restore_file();
    fake.keyboard.push("q");
    answers({"", ""});  // beacon interval and backup name: the defaults
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    // The order matters: the beacon interval goes first, then the commands of RESTORE.TNC, then
    // AUTOLF ON. The empty answer became 120.
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
    EXPECT_NE(file("BAKS/BACKUP.BK").find("p,QQ1AB"), std::string::npos);
    // BACKUP.BK is not a named save: no track history or beacon log.
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "HSTS"));
    // is_empty throws for a folder that does not exist, so both checks need the fixture to have
    // made these folders.
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "LOGS"));
}

TEST_F(QuitTest, TheTextsStandAtTheirRows) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("Q");
    answers({"0", ""});
    quit_command(st, pf);
    EXPECT_NE(row(12).find("QEVA has enabled your TNC BEACON"), std::string::npos);
    EXPECT_NE(row(13).find("To SILENCE your BEACON, enter 0."), std::string::npos);
    EXPECT_EQ(row(13).substr(73, 1), "0");  // the answer is read at column 74
    EXPECT_NE(row(17).find(" QEVA  has modified these TNC parameters:"), std::string::npos);
    EXPECT_NE(row(20).find(" For AEA TNC's,  use InitAEA.TNC"), std::string::npos);
    EXPECT_EQ(sent(), "^B E 0|AUTOLF ON|\n");
}

TEST_F(QuitTest, KamDefaultBeaconIsTwentyMinutes) {
    st.settings.kam = -1;
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("Q");
    answers({"", ""});
    quit_command(st, pf);
    // The blank before 20 and the bar after it keep this from matching the other default, "B E
    // 120|".
    EXPECT_NE(sent().find("B E 20|"), std::string::npos);
}

TEST_F(QuitTest, AnyOtherKeyGoesBackToTheProgram) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("\r");
    quit_command(st, pf);
    EXPECT_FALSE(st.loop.quit);
    // This also shows that opening the port sends nothing by itself, which the exact comparisons
    // in the other tests rely on.
    EXPECT_EQ(sent(), "");
    EXPECT_NE(row(24).find("QEVA HAS RESUMED PROCESSING..."), std::string::npos);
    EXPECT_NE(row(10).find(" Hit RETURN to go back to program.  Hit Q to quit.."),
              std::string::npos);
    EXPECT_FALSE(exists("BAKS/BACKUP.BK"));
}

TEST_F(QuitTest, MissingRestoreFileIsShownAndTheQuitGoesOn) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("Q");
    answers({"", ""});
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    EXPECT_EQ(sent(), "^B E 120|AUTOLF ON|\n");
}

TEST_F(QuitTest, AFailedFinalSaveGoesBackToTheProgram) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    // This remove deletes only an empty folder and throws otherwise, so nothing may be saved to
    // BAKS before it.
    std::filesystem::remove(fake.dir / "BAKS");
    fake.keyboard.push("Q");
    answers({"", ""});
    quit_command(st, pf);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_NE(row(24).find("BACKUP.BK NOT SAVED!"), std::string::npos);
    // The TNC is set up for monitoring again.
    EXPECT_NE(sent().find("AUTOLF ON|\n"), std::string::npos);
    EXPECT_FALSE(st.storage.tnc_handed_back);
}

// The failure names its real cause, whatever it is: the operator must not be sent to free disk
// space when a folder is missing or the file cannot be made.
TEST_F(QuitTest, AFailedFinalSaveSaysWhy) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& baks)> spoil;
        const char* cause;
        rlim_t size_limit;  // 0: none; else writes past it fail as on a full disk
    };
    // The second case works because the save first creates .BACKUP.BK.tmp, and a folder of that
    // name cannot be opened for writing. The third needs a backup longer than 200 bytes, or the
    // limit would never be reached.
    const Case cases[] = {
        {"missing folder", [](const auto& baks) { std::filesystem::remove_all(baks); },
         "BACKUP.BK NOT SAVED! path not found  QEVA goes on.", 0},
        {"folder in the way of the new file",
         [](const auto& baks) { std::filesystem::create_directory(baks / ".BACKUP.BK.tmp"); },
         "BACKUP.BK NOT SAVED! cannot create: Is a directory  QEVA goes on.", 0},
        {"full disk", [](const auto&) {},
         "BACKUP.BK NOT SAVED! write failed: File too large  QEVA goes on.", 200},
        {"no permission",
         [](const auto& baks) {
             std::filesystem::permissions(baks, std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
         },
         "BACKUP.BK NOT SAVED! cannot create: Permission denied  QEVA goes on.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && geteuid() == 0) continue;  // root may write
        const auto baks = fake.dir / "BAKS";
        std::filesystem::create_directories(baks);
        c.spoil(baks);
        // All cases share one st, so the flags are reset for each; otherwise one case could decide
        // the result of the next.
        st.loop.quit = false;
        st.storage.final_save_done = false;
        fake.keyboard.push("Q");
        answers({"", ""});
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        struct sigaction ignore {}, before {};
        ignore.sa_handler = SIG_IGN;
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
        // "File too large", so it must be ignored before the limit is lowered.
        sigaction(SIGXFSZ, &ignore, &before);
        if (c.size_limit > 0) {
            rlimit small = old;
            // Only the soft limit changes, because a lowered hard limit could not be raised again
            // without privileges.
            small.rlim_cur = c.size_limit;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        quit_command(st, pf);
        // The limit is lifted before the checks, so that the test's own output cannot run into it.
        setrlimit(RLIMIT_FSIZE, &old);
        sigaction(SIGXFSZ, &before, nullptr);
        EXPECT_FALSE(st.loop.quit);
        EXPECT_EQ(rtrim(row(24)), c.cause);
        std::error_code ec;
        // Write permission has to come back before the folder can be emptied. The error code
        // absorbs the missing-folder case, where there is nothing to change.
        std::filesystem::permissions(baks, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(baks);
    }
}

TEST_F(QuitTest, WithoutATncTheQuitOnlySaves) {
    st.settings.tnc_in_use = 0;
    fake.keyboard.push("Q");
    // One answer is enough, for the backup name: without a TNC there is no beacon question.
    answers({""});
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    EXPECT_TRUE(exists("BAKS/BACKUP.BK"));
}

TEST_F(QuitTest, DefaultsAskNothingAndDoEachStepOnce) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    restore_file();
    pf.quit_requested = true;  // a stop request: no prompt may wait
    EXPECT_TRUE(quit_with_defaults(st, pf));
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
    EXPECT_TRUE(exists("BAKS/BACKUP.BK"));
    // A second call succeeds again, and the expected text stays as it was: a repeated hand-back
    // would add a second set of commands.
    EXPECT_TRUE(quit_with_defaults(st, pf));
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
}

TEST_F(QuitTest, DefaultsReportAFailedSave) {
    std::filesystem::remove(fake.dir / "BAKS");
    EXPECT_FALSE(quit_with_defaults(st, pf));
    // The flag stays false after a failure, so the save does not count as done.
    EXPECT_FALSE(st.storage.final_save_done);
}

}  // namespace
}  // namespace qeva::test
