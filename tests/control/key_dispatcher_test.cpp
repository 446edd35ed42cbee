/*
 * Sends keys through key_dispatcher on a fresh station and checks what each one changes there: map
 * view, cursor, current screen, hooked station, notices and fade points. One call handles one
 * command together with the answers its dialogue reads, and state carries over to the next call,
 * so tests with several cases reset the fields they measure. Extended keys are strings of more
 * than one character, which the dispatcher treats differently from plain letters in places. Time
 * comes from the fake clock and moves when a test advances it.
 */
#include <gmock/gmock.h>

#include "core/fade_point.h"
#include "control/key_dispatcher.h"
#include "control/keys_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class KeyDispatcher : public KeysTest {};

TEST_F(KeyDispatcher, QuitInEitherCase) {
    std::filesystem::create_directory(fake.dir / "BAKS");
    for (const char* k : {"q", "Q"}) {
        // Without this reset the check for "Q" would pass on the result of "q".
        st.loop.quit = false;
        st.storage = {};
        // The dialogue's Q, the beacon interval and the backup name: the defaults.
        press({k, "q", "\r", "\r"});
        EXPECT_TRUE(st.loop.quit) << k;
    }
}

TEST_F(KeyDispatcher, NoKeyDoesNothing) {
    st.ui.last_command = "X";
    key_dispatcher(st, pf);
    EXPECT_EQ(st.ui.last_command, "X");
    EXPECT_FALSE(st.loop.quit);
}

// On a PC keyboard the scan code of Ctrl-PgDn is 118, which is also the character code of v.
// Upper-casing the whole key would turn it into V, so this guards the paging key against being
// changed or taken for the VIEW command.
TEST_F(KeyDispatcher, CtrlPgDnIsThePagingKeyAfterUpperCasing) {
    st.maps.range = 64;
    press(keys::ext(keys::kCtrlPgDn));
    EXPECT_FLOAT_EQ(st.maps.range, 8);
    EXPECT_EQ(st.screen_name, "MAP");
    // The letter is the VIEW screen, in either case.
    press("v");
    EXPECT_EQ(st.screen_name, "VIEW");
}

TEST_F(KeyDispatcher, PagingKeysZoomTheMap) {
    struct Case {
        int scan;
        float range;
    } cases[] = {{keys::kPgUp, 128}, {keys::kPgDn, 32}, {keys::kCtrlPgUp, 512},
                 {keys::kCtrlPgDn, 8}, {keys::kHome, 64}};
    for (const Case& c : cases) {
        // The factors would otherwise multiply from case to case. From 64, PgUp doubles to 128 and
        // PgDn halves to 32, the Ctrl forms go by 8 to 512 and 8, and Home leaves the range as it
        // is.
        st.maps.range = 64;
        st.screen_name = "MAP";
        press(keys::ext(c.scan));
        EXPECT_FLOAT_EQ(st.maps.range, c.range) << c.scan;
    }
}

TEST_F(KeyDispatcher, PagingKeysOnAListScreenLeaveTheMapAlone) {
    for (const char* screen : {"POSITS", "LSALL", "ALL"}) {
        st.screen_name = screen;
        st.maps.range = 64;
        press(keys::ext(keys::kCtrlPgDn));
        press(keys::ext(keys::kPgUp));
        EXPECT_FLOAT_EQ(st.maps.range, 64) << screen;
    }
}

TEST_F(KeyDispatcher, OddDigitRecallsItsSavedViewAndNothingElse) {
    // Digit 3 belongs to entry 0, which holds latitude, longitude and range. All three differ from
    // the view set on the next line, so a partial recall would show.
    st.settings.saved_views[0] = {40, 77, 32};
    st.maps.centre_lat = 39, st.maps.centre_lon = 76.5f, st.maps.range = 64;
    press("3");
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 40);
    EXPECT_FLOAT_EQ(st.maps.centre_lon, 77);
    EXPECT_FLOAT_EQ(st.maps.range, 32);
    // The cursor sits at the new centre: the digit did not also step it.
    EXPECT_FLOAT_EQ(st.maps.cursor_lat, 40);
    EXPECT_FLOAT_EQ(st.maps.cursor_lon, 77);
    // An empty saved view changes nothing.
    press("5");
    EXPECT_FLOAT_EQ(st.maps.range, 32);
}

TEST_F(KeyDispatcher, EvenDigitStepsTheCursorAndRecallsNoView) {
    // The view is filled in on purpose: if the digit recalled it, the centre would become 40 and
    // the range 32.
    st.settings.saved_views[0] = {40, 77, 32};
    st.maps.centre_lat = 39, st.maps.centre_lon = 76.5f, st.maps.range = 64;
    st.maps.cursor_lat = 39, st.maps.cursor_lon = 76.5f;
    press("4");
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 39);
    EXPECT_FLOAT_EQ(st.maps.range, 64);
    EXPECT_GT(st.maps.cursor_lon, 76.5f);  // west is positive
    EXPECT_FLOAT_EQ(st.maps.cursor_lat, 39);
}

// Tab has no screen of its own here, so the changes come from the handling common to all keys off
// the map: no station hooked (-1), borders off and call labels back on.
TEST_F(KeyDispatcher, AnyKeyOffTheMapDropsTheHook) {
    st.screen_name = "POSITS";
    st.tables.hooked = 3;
    st.maps.borders_display = BordersDisplay::Hierarchy;
    st.settings.call_labels = false;
    press("\t");
    EXPECT_EQ(st.tables.hooked, -1);
    EXPECT_EQ(st.maps.borders_display, BordersDisplay::Off);
    EXPECT_TRUE(st.settings.call_labels);
}

TEST_F(KeyDispatcher, TheMapKeepsTheHook) {
    st.tables.hooked = 3;
    press("\t");
    EXPECT_EQ(st.tables.hooked, 3);
}

// The injected key wins and the typed Q is taken and thrown away. Had it stayed queued, it would
// have been the first answer to the quit dialogue opened below, ahead of the Enter.
TEST_F(KeyDispatcher, InjectedKeyReplacesTheKeyboardsKey) {
    st.ui.injected_key = "V";
    press("Q");
    EXPECT_FALSE(st.loop.quit);
    EXPECT_EQ(st.screen_name, "VIEW");
    // An injected key works once; it must be emptied or it would run again on the next call.
    EXPECT_TRUE(st.ui.injected_key.empty());
    // Without a keyboard key too: the quit dialogue opens and Enter goes back to the program.
    st.ui.injected_key = "q";
    fake.keyboard.push("\r");
    key_dispatcher(st, pf);
    EXPECT_FALSE(st.loop.quit);
    EXPECT_EQ(st.screen_name, "OTHR");
}

// Tab is one character and clears the last command, while F9 is an extended key of more than one
// and stays there in full.
TEST_F(KeyDispatcher, LastCommandIsClearedAfterOneCharacterKeysOnly) {
    press("\t");
    EXPECT_EQ(st.ui.last_command, "");
    const std::string f9 = keys::ext(keys::kF9);
    press(f9);
    EXPECT_EQ(st.ui.last_command, f9);
    EXPECT_TRUE(st.loop.key_line.empty());
}

TEST_F(KeyDispatcher, LastKeyTimeFollowsTheClock) {
    fake.clock.advance(12.5);
    press("\t");
    EXPECT_DOUBLE_EQ(st.ui.last_key_time, pf.clock.elapsed());
}

TEST_F(KeyDispatcher, NetconAsksItsPeriodAndWarnsAfterEveryKey) {
    // \x0e is Ctrl-N. The digits and Enter answer the period question, giving 30; the next Ctrl-N
    // switches it off without a question.
    press({"\x0e", "3", "0", "\r"});
    EXPECT_EQ(st.ui.netcon_pointer, 1);
    EXPECT_FLOAT_EQ(st.ui.netcon_period, 30);
    EXPECT_THAT(row(rows() - 1), HasSubstr("CAUTION!  NETCON is enabled!"));
    press("\x0e");
    EXPECT_EQ(st.ui.netcon_pointer, 0);
    // No period given: it stays off.
    press({"\x0e", "\r"});
    EXPECT_EQ(st.ui.netcon_pointer, 0);
}

TEST_F(KeyDispatcher, OnScreenHelpEndsOnAnyKeyButUpDownAndF1) {
    struct Case {
        std::string key;
        bool kept;
    } cases[] = {{keys::ext(keys::kUp), true},  {keys::ext(keys::kDown), true},
                 {keys::ext(keys::kLeft), false}, {"\t", false}, {keys::ext(keys::kF9), false}};
    for (const Case& c : cases) {
        // Set again for each case because the keys that end the help put it to 0. Up and Down may
        // move to another item, so the check asks only whether it is non-zero.
        st.util.help_item = 4;
        press(c.key);
        EXPECT_EQ(st.util.help_item != 0, c.kept) << int(c.key.back());
    }
}

// The first notice sounds three tones. At 5 seconds it is too early for another, so the count
// stays at 3; at 11 seconds one is due again, but the quiet setting keeps the count at 3.
TEST_F(KeyDispatcher, NewBulletinNoticeAtMostEveryTenSeconds) {
    st.ui.new_bulletin = true;
    press("\t");
    EXPECT_EQ(mid(row(1), 18, 25), " NEW BULLETIN! CK B-PAGE ");
    EXPECT_EQ(pf.speaker.log().size(), 3u);
    fake.clock.advance(5);
    press("\t");
    EXPECT_EQ(pf.speaker.log().size(), 3u);
    fake.clock.advance(6);
    st.settings.quiet = -1;
    press("\t");
    EXPECT_EQ(pf.speaker.log().size(), 3u);  // quiet: the notice without tones
}

// Bare dispatcher calls with no key queued must still handle the notice.
TEST_F(KeyDispatcher, NewBulletinNoticeComesBackWithNoKeyPressed) {
    st.ui.new_bulletin = true;
    key_dispatcher(st, pf);
    EXPECT_EQ(mid(row(1), 18, 25), " NEW BULLETIN! CK B-PAGE ");
    // Clearing the screen makes the next check tell a newly printed notice from the old text: at 5
    // seconds the row stays blank, at 11 it is printed again.
    pf.screen.clear();
    fake.clock.advance(5);
    key_dispatcher(st, pf);
    EXPECT_EQ(mid(row(1), 18, 25), space(25));
    fake.clock.advance(6);
    key_dispatcher(st, pf);
    EXPECT_EQ(mid(row(1), 18, 25), " NEW BULLETIN! CK B-PAGE ");
    press("B");
    EXPECT_FALSE(st.ui.new_bulletin);
    pf.screen.clear();
    // Eleven seconds is past the ten-second limit, so the blank row comes from the flag that B
    // cleared and not from the limit.
    fake.clock.advance(11);
    key_dispatcher(st, pf);
    EXPECT_EQ(mid(row(1), 18, 25), space(25));
}

TEST_F(KeyDispatcher, F7SwitchesBetween25AndTallRows) {
    press(keys::ext(keys::kF7));
    EXPECT_EQ(st.loop.screen_rows, 43);
    EXPECT_EQ(pf.screen.text_rows(), 43);
    press(keys::ext(keys::kF7));
    EXPECT_EQ(st.loop.screen_rows, 25);
    // The row count changed, so the drawn map no longer fits and is marked for a new drawing.
    EXPECT_FALSE(st.maps.map_valid);
}

// The three letters are the last ones before the SSID or the padding: QQ0OWN-9 gives OWN, AB1CD-12
// gives 1CD. The pass is added to the letter A, so pass 26 is one past Z and gives "[". Each name
// is padded to ten characters.
TEST(FadePointName, ThreeLettersOfTheCallPassLetterAndPoint) {
    struct Case {
        const char* call;
        int pass, point;
        const char* name;
    } cases[] = {{"QQ0OWN   ", 0, 1, "(OWN)A1   "},
                 {"QQ0OWN-9 ", 2, 3, "(OWN)C3   "},
                 {"AB1CD-12 ", 26, 0, "(1CD)[0   "},
                 {"K1AB     ", 1, 9, "(1AB)B9   "}};
    for (const Case& c : cases)
        EXPECT_EQ(fade_point_name(c.call, c.pass, c.point), c.name) << c.call;
}

TEST_F(KeyDispatcher, F5AddsAFadePointAtTheCursor) {
    st.maps.cursor_text = "3912.34N/07645.67W";
    st.tables.receipt_time = "211230 ";
    st.tables.own_stamp = "@211230/";
    press({keys::ext(keys::kF5), "N", "\r"});
    ASSERT_EQ(st.tables.count, 1);
    const std::string& r = st.tables.stations[1];
    EXPECT_EQ(left(r, 10), "(OWN)A1   ");
    // The record joins the receipt time, the own stamp with its @ changed to +, the cursor
    // position, the symbol o and the text: 7 + 8 + 18 + 1 + 10 = 44 characters. It starts at
    // column 11, after the name, and entry 0 stays the own station.
    EXPECT_EQ(mid(r, 11, 44), "211230 +211230/3912.34N/07645.67WoFade point");
    EXPECT_EQ(length(r), 80);
    // A new pass restarts the points.
    press({keys::ext(keys::kF5), "y", "\r"});
    EXPECT_EQ(left(st.tables.stations[2], 10), "(OWN)B1   ");
}

TEST_F(KeyDispatcher, FadePointNumbersWrap) {
    st.ui.fade_pass = 26;
    st.ui.fade_point = 9;
    press({keys::ext(keys::kF5), "\r"});
    // Enter alone keeps the pass, and the point goes from 9 to 0 so that it stays a single digit.
    // With Y the pass wraps from 26 to 1, not to 0, and the points restart at 1.
    EXPECT_EQ(st.ui.fade_point, 0);
    press({keys::ext(keys::kF5), "Y", "\r"});
    EXPECT_EQ(st.ui.fade_pass, 1);
    EXPECT_EQ(st.ui.fade_point, 1);
}

}  // namespace
}  // namespace qeva::test
