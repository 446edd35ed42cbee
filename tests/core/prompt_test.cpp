/*
 * Feeds scripted keys to the prompt functions and checks both the returned answer and what is left
 * on the bottom rows of the fake screen. Questions use row 23, messages row 24 and menus row 25 on
 * a 25-row screen. Keys are queued before a call because the call does not return until it has an
 * answer, reaches its time limit or the program is asked to quit.
 */
#include "core/prompt.h"

#include <gtest/gtest.h>

#include "core/core_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

class Prompt : public testing::Test {
  protected:
    CorePlatform fake;
    Platform& pf = fake.pf;
    Station st;

    // Each string is pushed as one key, so an answer of several characters needs one string per
    // character.
    void keys(std::initializer_list<const char*> ks) {
        for (const char* k : ks) fake.keyboard.push(k);
    }
    // Samples the leftmost pixel at the top of the row, which lies on the frame; 0 means that no
    // frame is drawn.
    int frame_colour(int row) { return fake.screen.point(0, fake.screen.row_top(row)); }
};

TEST_F(Prompt, AskEchoesAndEditsTheAnswer) {
    // The backspace removes the "1", leaving "qQ2" with its letter case unchanged.
    keys({"q", "Q", "1", "\b", "2", "\r"});
    EXPECT_EQ(ask(st, pf, "Enter your radio CALLSIGN ?  "), "qQ2");
    EXPECT_EQ(rtrim(fake.row(23)), " Enter your radio CALLSIGN ?   qQ2");
    EXPECT_EQ(frame_colour(23), 14);
    // The answer starts one blank after a question that ends without one.
    keys({"1", "\r"});
    EXPECT_EQ(ask(st, pf, "Enter TNC COM port (1,2,3,4 or None) [1]"), "1");
    EXPECT_EQ(rtrim(fake.row(23)), " Enter TNC COM port (1,2,3,4 or None) [1] 1");
    // The bottom right corner; together with the top left one it shows that the frame spans the
    // full width and height of the row.
    EXPECT_EQ(fake.screen.point(639, fake.screen.row_bottom(23)), 14);
}

TEST_F(Prompt, AskEscapeGivesNothingAndExtendedKeysAreIgnored) {
    // Despite the fixture's keys(), this finds the namespace, because a name before :: is never
    // looked up as a function. The keys are pushed as std::string, which would keep a zero byte
    // that ends a const char*.
    const std::string up = keys::ext(keys::kUp);
    fake.keyboard.push("a");
    fake.keyboard.push("\x1b");
    // Escape throws away the "a" already typed, so the caller cannot tell it from an empty answer.
    EXPECT_EQ(ask(st, pf, "Question"), "");
    for (const std::string& k : {std::string("x"), up, std::string("y"), std::string("\r")})
        fake.keyboard.push(k);
    EXPECT_EQ(ask(st, pf, "Question"), "xy");
}

TEST_F(Prompt, AskGivesUpAfterItsLimitOrWhenTheProgramQuits) {
    double before = fake.clock.elapsed();
    EXPECT_EQ(ask(st, pf, "Nobody answers"), "");
    EXPECT_FALSE(pf.quit_requested);
    EXPECT_NEAR(fake.clock.elapsed() - before, kAskLimit, 0.2);
    // Without a limit only the request to quit ends the wait.
    before = fake.clock.elapsed();
    // A limit of 0 means no limit. The wait then ends through the fixture's idle hook, which sets
    // quit_requested once the clock passes 3600 seconds. That flag stays set, so this case comes
    // last.
    EXPECT_EQ(ask(st, pf, "Nobody answers", 0), "");
    EXPECT_TRUE(pf.quit_requested);
    EXPECT_GT(fake.clock.elapsed(), 3600);
}

TEST_F(Prompt, LongAnswerShowsItsTailOnTheRow) {
    const std::string question = "Enter path";
    std::string typed(100, 'a');
    typed += "XYZ";
    for (char c : typed) fake.keyboard.push(std::string(1, c));
    fake.keyboard.push("\r");
    // All 103 characters are returned although the row holds only 80; the display alone is
    // shortened, and it keeps the end being typed.
    EXPECT_EQ(ask(st, pf, question), typed);
    EXPECT_EQ(right(rtrim(fake.row(23)), 3), "XYZ");
    EXPECT_EQ(length(fake.row(23)), 80);
}

TEST_F(Prompt, MenuPromptReturnsTheKeyUpperCased) {
    keys({"c"});
    EXPECT_EQ(menu_prompt(st, pf, "CONTROLS:  Bands..."), "C");
    EXPECT_EQ(st.ui.last_command, "C");
    EXPECT_EQ(rtrim(fake.row(25)), "");
    keys({"\r"});
    EXPECT_EQ(menu_prompt(st, pf, "CONTROLS:  Bands..."), "");
    // Enter alone also overwrites the last command, so the earlier "C" does not survive.
    EXPECT_EQ(st.ui.last_command, "");
}

TEST_F(Prompt, MenuPromptTimesOutAfterTwentySeconds) {
    std::string shown;
    int frame = -1;
    // Row 25 is blank again after the call, so its text and frame are captured during the wait.
    // This hook replaces the one with the hour limit, leaving the menu's own timeout as the only
    // way out.
    fake.clock.set_idle_hook([&](double s) {
        shown = fake.row(25);
        frame = frame_colour(25);
        fake.clock.advance(s);
    });
    const double before = fake.clock.elapsed();
    EXPECT_EQ(menu_prompt(st, pf, "FILE CMDs: Append"), "");
    const double waited = fake.clock.elapsed() - before;
    EXPECT_GE(waited, 20);
    EXPECT_LT(waited, 20.2);
    EXPECT_EQ(shown, pad(" FILE CMDs: Append ? _", 80));
    EXPECT_EQ(frame, 14);
}

TEST_F(Prompt, MessageAndClearedInputRows) {
    show_message(st, pf, std::string(90, 'm'), 12);
    EXPECT_EQ(fake.row(24), std::string(80, 'm'));
    EXPECT_EQ(frame_colour(24), 12);
    // A shorter message must wipe the rest of the 80 characters before it.
    show_message(st, pf, "short", 10);
    EXPECT_EQ(rtrim(fake.row(24)), "short");
    EXPECT_EQ(frame_colour(24), 10);

    input_prompt(st, pf);
    EXPECT_EQ(frame_colour(23), 14);
    EXPECT_EQ(fake.screen.cursor_row(), 23);
    EXPECT_EQ(fake.screen.cursor_col(), 2);
    clear_input_prompt(st, pf);
    EXPECT_EQ(frame_colour(23), 0);
}

TEST_F(Prompt, RowsFollowTheScreenRows) {
    // The station's row count and the screen's text rows are set together. The message row is the
    // last but one, so 43 rows put it on row 42 as 25 put it on row 24.
    st.loop.screen_rows = 43;
    fake.screen.set_text_rows(43);
    show_message(st, pf, "tall", 10);
    EXPECT_EQ(rtrim(fake.row(42)), "tall");
}

TEST_F(Prompt, BeepUnlessQuiet) {
    beep(st, pf);
    ASSERT_EQ(fake.speaker.log().size(), 1u);
    EXPECT_EQ(fake.speaker.log()[0].hz, 800);
    st.settings.quiet = -1;
    beep(st, pf);
    // Still one entry, the beep from before quiet was set.
    EXPECT_EQ(fake.speaker.log().size(), 1u);
}

}  // namespace
}  // namespace qeva::test
