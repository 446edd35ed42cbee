/*
 * Checks the help pages by feeding keys to a simulated platform and reading back the screen text,
 * pixels and station state. Keys are queued before the call that consumes them, because the menu
 * and its prompts read them while running. The on-screen help tests follow one shared item number,
 * where 0 means off and other values name the first item of a page. Separate tests parse memory
 * figures from text and check that the shipped help files fit the screen they are shown on.
 */
#include "screens/help.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/memory_figures.h"
#include "screens/on_screen_help.h"
#include "util/text.h"
#include "screens/title_screen.h"
#include "screens/util_fixture.h"

namespace qeva {
namespace {

class Help : public ::testing::Test {
protected:
    test::UtilPlatform u;
    Station& st = u.st;
    // Rows count from 1. Trailing blanks are cut here, so tests that care about the full width
    // read the row directly.
    std::string shown(int r) { return rtrim(u.row(r)); }
};

TEST_F(Help, FilesEntryOpensTheTypedNameFromReadme) {
    u.files.write_lines("README\\AEA.TXT", {"AEA first line", "AEA second line"});
    u.files.write_lines("README\\TNC.TXT", {"TNC"});
    u.type("F");
    // The name is typed in lower case without folder or extension, and the expected file is
    // README\AEA.TXT. The second file shows that the answer decides which one opens.
    u.type("aea\r");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::Files);
    EXPECT_EQ(st.loop.current_file, "README\\AEA.TXT");
    EXPECT_EQ(shown(1), "AEA first line");
    EXPECT_EQ(shown(2), "AEA second line");
}

TEST_F(Help, FilesEntryListsTheFolderAndEndShowsNothing) {
    u.files.write_lines("README\\AEA.TXT", {"AEA first line"});
    // END leaves the prompt without being looked up as a file name, so the listing stays on screen
    // and no error is recorded.
    u.type("END\r");
    readme_files(st, u.pf);
    EXPECT_EQ(shown(1), "The following TXT files are available in the QEVA\\README directory.  You may");
    EXPECT_EQ(shown(4), "cannot scan backward but one full page.");
    EXPECT_EQ(shown(5), "");
    EXPECT_NE(u.row(6).find("AEA.TXT"), std::string::npos);
    EXPECT_EQ(st.loop.last_error, 0);
}

TEST_F(Help, FilesEntryWithAnEmptyAnswerShowsNothing) {
    u.type("\r");
    readme_files(st, u.pf);
    EXPECT_EQ(st.loop.last_error, 0);
    EXPECT_EQ(shown(1), "The following TXT files are available in the QEVA\\README directory.  You may");
}

TEST_F(Help, DigiShowsTheUnprotoTextOnTheViaScreen) {
    u.files.write_lines("SYSTEM\\UNPROTO.sys", {"About the unproto path"});
    u.type("D");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::Digi);
    EXPECT_EQ(st.screen_name, "VIA");
    EXPECT_EQ(shown(1), "About the unproto path");
}

TEST_F(Help, NewUserHelpThenTheSummary) {
    u.files.write_lines("SYSTEM\\HELPNEW.sys", {"", "", "", "new users start here"});
    u.files.write_lines("SYSTEM\\SUMMARY.sys", {"summary of keys"});
    std::string title, hit_key, name;
    // Runs while the page waits for a key. It has to copy the rows at that moment, because the
    // summary replaces them afterwards, and the key it pushes ends the wait.
    u.on_idle.push_back([&] {  // the wait after the new-user page
        title = u.row(2);
        hit_key = shown(25);
        name = st.screen_name;
        u.keyboard.push("x");
    });
    u.type("N");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::New);
    EXPECT_EQ(mid(title, 3, 31), " SIMPLIFIED HELP FOR NEW USERS ");
    // Title text fills columns 3 to 33, so these 47 columns from 34 reach the right edge at 80.
    // They must be blank, which shows that the bar covers whatever the page had there.
    EXPECT_EQ(mid(title, 34, 47), space(47));
    EXPECT_EQ(hit_key, " Hit any key to continue...");
    EXPECT_EQ(name, "HELPNEW");
    EXPECT_EQ(shown(1), "summary of keys");
}

TEST_F(Help, NewUserHelpWaitsTwentySecondsAtMost) {
    u.files.write_lines("SYSTEM\\HELPNEW.sys", {"short"});
    const double start = u.clock.elapsed();
    // No key is queued, so the wait has to end by itself after 20 seconds on the platform's clock.
    new_user_help(st, u.pf);
    EXPECT_NEAR(u.clock.elapsed() - start, 20, 0.2);
    EXPECT_EQ(mid(u.row(2), 3, 31), " SIMPLIFIED HELP FOR NEW USERS ");
}

TEST_F(Help, OtherEntriesAndNoKey) {
    u.type("S");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::Symbols);
    u.type("Z");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::None);
    // No key is left after Z, so this call returns None through the timeout, while the one before
    // it returns None for an unknown key.
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::None);  // nothing within the prompt's time
}

TEST_F(Help, OnScreenEntryShowsTheFirstItems) {
    u.type("o");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::OnScreen);
    // Opening the help from the menu also sets the shared item number, which later cursor steps
    // start from.
    EXPECT_EQ(st.util.help_item, 1);
    EXPECT_EQ(left(u.row(1), 16), " ON SCREEN HELP ");
    EXPECT_EQ(left(u.row(3), 16), " arrows to see  ");
}

TEST_F(Help, LogoDrawsTheTitle) {
    u.type("L");
    EXPECT_EQ(help_menu(st, u.pf), HelpChoice::Logo);
    EXPECT_NE(u.row(11).find("Version 7.0"), std::string::npos);
}

class HelpScreen : public Help {
protected:
    // Fixed memory figures make the title row predictable; the real ones differ from run to run.
    void draw() { help_screen(st, u.pf, MemoryFigures{1234567, 89012}); }
};

TEST_F(HelpScreen, SummaryOfAllKeys) {
    draw();
    EXPECT_EQ(st.screen_name, "HELP");
    EXPECT_EQ(mid(u.row(1), 3, 13), " HELP vr 7.0 ");
    EXPECT_EQ(mid(u.row(1), 52, 22), " Memory: 1234567 89012");
    EXPECT_EQ(shown(3), " DISPLAY SCREENS:    OTHER COMMANDS:       SPECIAL FUNCTIONS:");
    EXPECT_EQ(shown(4), " A - ALL BCNS        G - Goto TRACK        TAB - Shows CONTROLS and SETUP");
    EXPECT_EQ(u.row(23),
              " ENTER or (+/-)  - Hook/Unhook (select) station. (+/- cycle through all objects)");
    EXPECT_EQ(shown(24), "");
    const int h = u.screen.cell_height();
    // Vertical positions are multiples of the cell height where they must fall on a given text
    // row, so these checks do not depend on one font height.
    EXPECT_EQ(u.screen.point(200, 2), 14);       // the title bar
    EXPECT_EQ(u.screen.point(330, 5 * h + 3), 15);  // the column rule
    EXPECT_EQ(u.screen.point(0, 20 * h), 15);    // the outer box
}

TEST_F(HelpScreen, DxClusterModeNamesTheDxScreens) {
    // The flag is set to -1, the BASIC value for true. Row 4 then reads "ALL DX spots" where the
    // normal screen has "ALL BCNS".
    st.settings.dx_cluster = -1;
    draw();
    EXPECT_EQ(left(u.row(4), 36), " A - ALL DX spots    G - Goto TRACK ");
    EXPECT_EQ(left(u.row(6), 36), " D - DX Message List N - Next WX stn");
    EXPECT_EQ(mid(u.row(16), 44, 21), "alt-F Filter DX spots");
    EXPECT_EQ(left(u.row(16), 36), " O - OPERATIONS      T - Traffic    ");
}

TEST(MemoryFigures, ReadFromProcTexts) {
    // The figure is given in kB and returned in bytes, so 2048 becomes 2097152. Text without a
    // MemAvailable line gives 0.
    EXPECT_EQ(meminfo_available("MemTotal:  8000 kB\nMemFree:  100 kB\nMemAvailable:   2048 kB\n"),
              2048LL * 1024);
    EXPECT_EQ(meminfo_available("MemTotal:  8000 kB\n"), 0);
    // The second field counts resident pages, so 25 pages of 4096 bytes make 102400. Empty text
    // gives 0.
    EXPECT_EQ(statm_resident("1000 25 3 1 0 20 0\n", 4096), 25LL * 4096);
    EXPECT_EQ(statm_resident("", 4096), 0);
    // Reads the real system, so this part needs a Linux /proc that provides both figures.
    const MemoryFigures m = read_memory_figures();
    EXPECT_GT(m.available, 0);
    EXPECT_GT(m.resident, 0);
}

class OnScreenHelp : public Help {
protected:
    // Items are 16 columns wide at the left edge. Trailing blanks are kept, because they belong to
    // the item's text.
    std::string item_row(int r) { return left(u.row(r), 16); }
};

TEST_F(OnScreenHelp, DownFromTheLastPageWrapsToTheFirst) {
    // Pages hold three items and start at 1, 4, 7 and so on; 31 starts the last, and a step down
    // from it returns to 1 instead of going to 34.
    show_on_screen_help(st, u.pf, 31);
    EXPECT_EQ(item_row(1), "TAB shows setup ");
    EXPECT_TRUE(step_on_screen_help(st, u.pf, +1));
    EXPECT_EQ(st.util.help_item, 1);
    EXPECT_EQ(item_row(1), " ON SCREEN HELP ");
    EXPECT_EQ(item_row(2), "  use up/down   ");
    EXPECT_EQ(u.screen.point(123, 20), 12);
}

TEST_F(OnScreenHelp, UpFromTheFirstPageGoesToTheLast) {
    show_on_screen_help(st, u.pf, 1);
    EXPECT_TRUE(step_on_screen_help(st, u.pf, -1));
    EXPECT_EQ(st.util.help_item, 31);
    EXPECT_EQ(item_row(1), "TAB shows setup ");
    EXPECT_EQ(item_row(2), " F1 Help menu   ");
    EXPECT_EQ(item_row(3), " F9 map all stn ");
}

TEST_F(OnScreenHelp, ElevenPagesOfThree) {
    show_on_screen_help(st, u.pf, 1);
    std::vector<int> seen;
    // Eleven steps visit each page start once and end where they began, at 1.
    for (int i = 0; i < 11; ++i) {
        step_on_screen_help(st, u.pf, +1);
        seen.push_back(st.util.help_item);
    }
    EXPECT_EQ(seen, (std::vector<int>{4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 1}));
}

TEST_F(OnScreenHelp, CursorMovesNormallyWhenOffOrOnAList) {
    // A false result means the help did not take the movement, so the cursor key keeps its normal
    // use.
    EXPECT_FALSE(step_on_screen_help(st, u.pf, +1));
    EXPECT_EQ(st.util.help_item, 0);
    show_on_screen_help(st, u.pf, 4);
    // On these list screens the help stays switched on at item 4 but leaves the movement to the
    // list.
    for (const char* name : {"LSL", "LSH", "POSITS"}) {
        st.screen_name = name;
        EXPECT_FALSE(step_on_screen_help(st, u.pf, +1)) << name;
        EXPECT_EQ(st.util.help_item, 4) << name;
    }
    st.screen_name = "MAP";
    // A step of 0 is still taken by the help, yet it must not change the page.
    EXPECT_TRUE(step_on_screen_help(st, u.pf, 0));  // a sideways mouse movement
    EXPECT_EQ(st.util.help_item, 4);
    end_on_screen_help(st);
    EXPECT_EQ(st.util.help_item, 0);
}

TEST_F(OnScreenHelp, OffDrawsNothing) {
    show_on_screen_help(st, u.pf, 0);
    EXPECT_EQ(shown(1), "");
    // The same pixel has colour 12 when the help is shown, so 0 here means that no part of it was
    // drawn.
    EXPECT_EQ(u.screen.point(123, 20), 0);
}

}  // namespace
}  // namespace qeva

namespace qeva {
namespace {

// The help texts of the data set fit the viewer: plain ASCII, CR LF, 80 columns,
// and short enough where a title bar or a dialogue takes rows of the page.
TEST(DemoHelpFiles, FitTheViewer) {
    struct Case {
        // Path below the data folder, with forward slashes because the real file system is read
        // here.
        const char* path;
        size_t max_lines;
    } cases[] = {{"SYSTEM/HELPNEW.sys", 23}, {"SYSTEM/UNPROTO.sys", 21}, {"SYSTEM/WIDE.sys", 21},
                 {"SYSTEM/SUMMARY.sys", 200}, {"README/AEA.TXT", 200},  {"README/TNC.TXT", 200},
                 {"README/GPS.TXT", 200},     {"README/MAPS.TXT", 200}};
    for (const Case& c : cases) {
        const std::string path = std::string(QEVA_SOURCE_DIR) + "/data/" + c.path;
        std::ifstream in(path, std::ios::binary);
        // Stops the whole test at the first file that cannot be opened, since the checks below
        // would pass on empty contents.
        ASSERT_TRUE(in) << path;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        size_t start = 0;
        // Splits at CR LF and leaves start just behind the last one found. For "AB", CR LF, "C" it
        // stops at 4 while the size is 5, so an unfinished last line fails the next check.
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        EXPECT_EQ(start, bytes.size()) << path << ": every line ends with CR LF";
        EXPECT_LE(lines.size(), c.max_lines) << path;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(lines[i].size(), 80u) << path << " line " << i + 1;
            // A lone CR or LF stays inside its line and fails here, as do tabs. Bytes above 126
            // fail whether char is signed or not.
            for (char ch : lines[i]) EXPECT_TRUE(ch >= 32 && ch <= 126) << path << " line " << i + 1;
        }
        if (std::string(c.path) == "SYSTEM/HELPNEW.sys") {
            // Rows 1-3 lie under the title bar drawn over the page.
            for (size_t i = 0; i < 3 && i < lines.size(); ++i) EXPECT_EQ(rtrim(lines[i]), "");
        }
    }
}

}  // namespace
}  // namespace qeva
