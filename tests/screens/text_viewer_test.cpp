/*
 * Drives the text viewer on a fake screen, keyboard and clock, and checks what stands on the
 * screen at each wait for a key. Steps are queued before the viewer is called; each idle wait
 * inside it runs one step, which records rows or pushes the next key. The tests cover paging, the
 * time limit, long lines and missing files. The bounded reader is checked too, for the notice it
 * gives when part of a file was left out.
 */
#include "screens/text_viewer.h"

#include <gtest/gtest.h>

#include "core/bounded_read.h"
#include "platform/keyboard.h"
#include "util/text.h"
#include "screens/util_fixture.h"

namespace qeva {
namespace {

// A dot counts as the start of an extension only near the end of the name: in "X.Y.ABCDE" five
// characters follow the last dot, so .TXT is still added, while "A.B" and "NOTES.DOC" stay as they
// are.
TEST(HelpFilePath, TxtAddedOnlyWithoutAnExtension) {
    struct Case {
        const char* name;
        bool readme;
        const char* path;
    } cases[] = {
        {"AEA", true, "README\\AEA.TXT"},
        {"UNPROTO.sys", false, "SYSTEM\\UNPROTO.sys"},
        {"NOTES.DOC", true, "README\\NOTES.DOC"},
        {"ABCDE", true, "README\\ABCDE.TXT"},
        {"A.B", true, "README\\A.B"},
        {"LONGNAME", false, "SYSTEM\\LONGNAME.TXT"},
        {"X.Y.ABCDE", true, "README\\X.Y.ABCDE.TXT"},
    };
    for (const Case& c : cases) EXPECT_EQ(help_file_path(c.name, c.readme), c.path) << c.name;
}

// Tests queue their steps first and then call view(), which returns only when the text ends, Q is
// pressed or the time limit runs out.
class Viewer : public ::testing::Test {
protected:
    test::UtilPlatform u;
    Station& st = u.st;
    const std::string pgdn = keys::ext(keys::kPgDn);
    const std::string down = keys::ext(keys::kDown);

    void SetUp() override { u.numbered_file("README\\SIXTY.TXT", 60); }
    void view() { view_text_file(st, u.pf, "SIXTY", true); }
    std::string shown(int r) { return rtrim(u.row(r)); }
    void on_wait(std::function<void()> step) { u.on_idle.push_back(std::move(step)); }
    void key_on_wait(const std::string& key) {
        // The key is captured by value because the step runs after this helper has returned. Steps
        // written in the tests may capture locals by reference, since those outlive view().
        on_wait([this, key] { u.keyboard.push(key); });
    }
};

TEST_F(Viewer, PagesThroughASixtyLineFile) {
    std::string first_page_23, first_page_24, bar, after_down;
    int bar_frame = -1;
    on_wait([&] {
        // With rows 14 pixels high, row 25 starts at 24 * 14 = 336, so this point lies on the left
        // edge of the bar. The same point is read again after the viewer ends.
        bar_frame = u.screen.point(0, 24 * 14 + 5);
        first_page_23 = shown(23);
        first_page_24 = shown(24);
        bar = u.row(25);
        u.keyboard.push(down);
    });
    on_wait([&] {
        after_down = shown(24);
        u.keyboard.push(pgdn);
    });
    std::string after_pgdn;
    on_wait([&] {
        after_pgdn = shown(24);
        u.keyboard.push("\r");
    });
    view();

    EXPECT_EQ(first_page_23, "line 23");
    EXPECT_EQ(first_page_24, "");
    EXPECT_EQ(rtrim(bar), " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.");
    EXPECT_EQ(bar_frame, 11);
    EXPECT_EQ(after_down, "line 24");
    EXPECT_EQ(after_pgdn, "line 47");
    // The file ended on the last page by itself: no further wait, the last page stays.
    EXPECT_TRUE(u.on_idle.empty());
    EXPECT_EQ(shown(1), "line 37");
    EXPECT_EQ(shown(24), "line 60");
    // The bar has to go completely, its text as well as its frame.
    EXPECT_EQ(u.row(25), space(80));
    EXPECT_EQ(u.screen.point(0, 24 * 14 + 5), 0);
    EXPECT_EQ(st.loop.activity, "Last line read:line 60");
}

TEST_F(Viewer, FirstPageReplacesTheLoadingLine) {
    key_on_wait("Q");
    view();
    EXPECT_EQ(shown(1), "line 1");
}

TEST_F(Viewer, EnterAndSpacePageLikePgDn) {
    for (const std::string& key : {pgdn, std::string("\r"), std::string(" ")}) {
        // A new platform for each key, so that no screen content or queued step carries over from
        // the key before.
        test::UtilPlatform fresh;
        fresh.numbered_file("README\\SIXTY.TXT", 60);
        std::string last;
        fresh.on_idle.push_back([&] { fresh.keyboard.push(key); });
        fresh.on_idle.push_back([&] {
            last = rtrim(fresh.row(24));
            fresh.keyboard.push("Q");
        });
        view_text_file(fresh.st, fresh.pf, "SIXTY", true);
        // 23 lines on the first page and 23 more make 46. The key's last character is printed as a
        // number because the keys may be unreadable as text.
        EXPECT_EQ(last, "line 46") << static_cast<int>(key.back());
    }
}

TEST_F(Viewer, PlainQEndsWhilePgDnPages) {
    key_on_wait(pgdn);  // its second character is "Q" too
    key_on_wait("q");
    view();
    EXPECT_EQ(shown(24), "line 46");
    EXPECT_EQ(st.loop.activity, "Last line read:line 46");
    EXPECT_EQ(u.row(25), space(80));
}

TEST_F(Viewer, GivesUpAfter75SecondsWithoutAKey) {
    const double start = u.clock.elapsed();
    view();
    const double waited = u.clock.elapsed() - start;
    EXPECT_GT(waited, 75);
    EXPECT_LT(waited, 76);
    EXPECT_EQ(shown(23), "line 23");
}

TEST_F(Viewer, AKeyRestartsTheTimeLimit) {
    // The first wait uses up 70 of the 75 seconds and the key comes on the next one. A restarted
    // limit therefore ends after 70 + 75 = 145 seconds, an unchanged one soon after 75.
    on_wait([&] { u.clock.advance(70); });
    key_on_wait("x");  // no command, but a key
    const double start = u.clock.elapsed();
    view();
    EXPECT_GT(u.clock.elapsed() - start, 145);
}

TEST_F(Viewer, WaitsIdleNeverBusy) {
    view();
    // 75 seconds in steps of at most a twentieth of a second, each one an idle wait.
    EXPECT_GE(u.idles, 1000);
    // Steps of 0.05 s make 1500 waits in 75 seconds; this upper limit catches steps that are much
    // shorter.
    EXPECT_LT(u.idles, 2000);
}

TEST_F(Viewer, LongLinesGoOnOverTheNextRowAndTabsExpand) {
    u.files.write_lines("SYSTEM\\WIDE.sys", {std::string(100, 'x'), "a\tb", "end"});
    view_text_file(st, u.pf, "WIDE.sys", false);
    // 100 characters fill one row of 80 and put 20 on the next. The tab moves on to the next
    // multiple of eight, so seven blanks follow the "a".
    EXPECT_EQ(u.row(1), std::string(80, 'x'));
    EXPECT_EQ(shown(2), std::string(20, 'x'));
    EXPECT_EQ(shown(3), "a       b");
    EXPECT_EQ(shown(4), "end");
}

// What was left out of a file read within its limits is said as it is: a 3 KB map list with
// one long line is not "too big".
TEST(BoundedRead, SaysWhatWasLeftOut) {
    struct Case {
        std::vector<std::string> lines;
        TextLimits limits;
        const char* message;
    } cases[] = {
        {{std::string(300, 'm'), std::string(250, 'x'), std::string(250, 'x'), std::string(250, 'x'),
          std::string(250, 'x'), std::string(250, 'x'), std::string(250, 'x'),
          std::string(250, 'x'), std::string(250, 'x'), std::string(250, 'x'),
          std::string(250, 'x'), "end"},
         kMapListLimits,
         "MAPLIST.USA: a line longer than 256 characters was cut at 256"},
        {std::vector<std::string>(40, std::string(100, 'y')), TextLimits{2048, 256},
         "MAPLIST.USA is too big: only its first 2 KB, lines cut at 256"},
        {{"short", "lines"}, kMapListLimits, ""},
    };
    for (const Case& c : cases) {
        test::UtilPlatform u;
        u.files.write_lines("MAPLIST.USA", c.lines);
        // Starts as true so that the last case shows the reader clearing it, not just leaving it
        // alone.
        bool cut = true;
        read_bounded_lines(u.st, u.pf, "MAPLIST.USA", c.limits, &cut);
        EXPECT_EQ(cut, *c.message != '\0') << c.message;
        EXPECT_EQ(rtrim(u.row(u.st.loop.screen_rows - 1)), c.message);
    }
}

// The notice is read before the page is cleared for the text: it stays until a key.
TEST_F(Viewer, WhatWasLeftOutStaysShownUntilAKey) {
    // The line is cut to 1024 characters, which take 13 rows (12 * 80 + 64), so text and "end" fit
    // on one page once the space has dismissed the notice.
    u.files.write_lines("SYSTEM\\LONG.sys", {std::string(2000, 'x'), "end"});
    std::string notice;
    on_wait([&] {
        notice = shown(24);
        u.keyboard.push(" ");
    });
    view_text_file(st, u.pf, "LONG.sys", false);
    EXPECT_EQ(notice, "SYSTEM\\LONG.sys: a line longer than 1024 characters was cut at 1024");
    EXPECT_EQ(u.row(1), std::string(80, 'x'));
}

TEST_F(Viewer, MissingFileIsReportedAndTheScreenKept) {
    u.screen.print_at(5, 1, "still here", 15);
    view_text_file(st, u.pf, "NOPE", true);
    // A missing file is noted as error 53 in the station's state; nothing is thrown to the caller.
    EXPECT_EQ(st.loop.last_error, 53);
    EXPECT_NE(u.row(1).find("README\\NOPE.TXT-NotFound"), std::string::npos);
    EXPECT_EQ(shown(5), "still here");
}

}  // namespace
}  // namespace qeva
