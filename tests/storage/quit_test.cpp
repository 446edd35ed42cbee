/*
 * Runs the quit dialogue from queued keys and checks what it leaves behind: the commands sent to
 * the TNC, the screen texts, the backup file and the quit flag. Keys and answers must be queued
 * before quit_command, which reads them during the call: first the key that confirms, then the
 * beacon interval if a TNC is in use, then the backup name. A failed save or another key returns
 * to the program. quit_with_defaults takes the same steps without questions and reports success as
 * its result.
 */
#include "storage/quit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "storage/storage_fixture.h"
#include "tnc/tnc_ports.h"

namespace qeva::test {
namespace {

class QuitTest : public StorageTest {
protected:
    // The base set-up must run first, as it fills slot 0 and the map. Station 1 then gives the
    // backup a p,QQ1AB line to look for.
    void SetUp() override {
        StorageTest::SetUp();
        add_station(1);
        add_heard(1, 2);
    }
    void restore_file() {
        // The first line is a title and is not sent; only ECHO ON turns up in the port's output.
        write("SYSTEM/RESTORE.TNC", "My TNC settings\r\nECHO ON\r\n");
    }
};

TEST_F(QuitTest, QHandsTheTncBackSavesBackupAndEnds) {
    // Opening the port writes nothing to it, so sent() later holds just the commands of the quit.
    ASSERT_TRUE(open_tnc_port(st, pf));
    restore_file();
    fake.keyboard.push("q");
    answers({"", ""});  // beacon interval and backup name: the defaults
    quit_command(st, pf);
    EXPECT_TRUE(st.loop.quit);
    // In sent() the ^ is byte 3 and each | a carriage return. The empty answer gave the interval
    // 120, and the line from the restore file goes out before AUTOLF ON.
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
    EXPECT_NE(file("BAKS/BACKUP.BK").find("p,QQ1AB"), std::string::npos);
    // BACKUP.BK is not a named save: no track history or beacon log.
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "HSTS"));
    EXPECT_TRUE(std::filesystem::is_empty(fake.dir / "LOGS"));
}

TEST_F(QuitTest, TheTextsStandAtTheirRows) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("Q");
    // The 0 is sent as B E 0. The empty second answer takes the default backup name.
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
    // A nonzero kam changes the interval that an empty answer gives from 120 to 20.
    st.settings.kam = -1;
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("Q");
    answers({"", ""});
    quit_command(st, pf);
    EXPECT_NE(sent().find("B E 20|"), std::string::npos);
}

TEST_F(QuitTest, AnyOtherKeyGoesBackToTheProgram) {
    ASSERT_TRUE(open_tnc_port(st, pf));
    fake.keyboard.push("\r");
    quit_command(st, pf);
    EXPECT_FALSE(st.loop.quit);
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
    // Without the folder the save fails, and by then the TNC commands have already been sent.
    std::filesystem::remove(fake.dir / "BAKS");
    fake.keyboard.push("Q");
    answers({"", ""});
    quit_command(st, pf);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_NE(row(24).find("BACKUP.BK NOT SAVED!"), std::string::npos);
    // The TNC is set up for monitoring again.
    EXPECT_NE(sent().find("AUTOLF ON|\n"), std::string::npos);
    // The flag is down again, so the state no longer says that the TNC has been handed back.
    EXPECT_FALSE(st.storage.tnc_handed_back);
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
    // The second call still reports success but sends nothing more, so the port's output stays the
    // same.
    EXPECT_TRUE(quit_with_defaults(st, pf));
    EXPECT_EQ(sent(), "^B E 120|ECHO ON|AUTOLF ON|\n");
}

TEST_F(QuitTest, DefaultsReportAFailedSave) {
    std::filesystem::remove(fake.dir / "BAKS");
    EXPECT_FALSE(quit_with_defaults(st, pf));
    // A failed save must not count as done.
    EXPECT_FALSE(st.storage.final_save_done);
}

}  // namespace
}  // namespace qeva::test
