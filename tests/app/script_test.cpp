/*
 * Checks the script language in two stages: split_script_line cuts one line into words, and
 * parse_script turns the whole text into commands with their times. Waits produce no command; they
 * add up, and each command carries the sum so far. Errors come as ScriptError with the number of
 * the script line at fault, and load_script reports a missing file by the same type.
 */
#include "app/script.h"

#include <gmock/gmock.h>

namespace qeva::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ScriptWords, WordsQuotesEscapesAndComments) {
    EXPECT_THAT(split_script_line("  key  a   Enter # the rest", 1), ElementsAre("key", "a", "Enter"));
    // The raw string hands the backslashes to the splitter untouched, which then resolves them
    // itself: \x41 becomes A and \x7e becomes a tilde.
    EXPECT_THAT(split_script_line(R"(tnc "a \"b\" \\ \r\n\t\x41\x7e")", 1),
                ElementsAre("tnc", "a \"b\" \\ \r\n\tA~"));
    // A "#" inside a word is text, so monitored lines need no quoting for it.
    EXPECT_THAT(split_script_line("tnc QQ2>QEVA:#123", 1), ElementsAre("tnc", "QQ2>QEVA:#123"));
    // Empty quotes still make a word; otherwise the command would seem to lack its argument.
    EXPECT_THAT(split_script_line(R"(type "")", 1), ElementsAre("type", ""));
    EXPECT_TRUE(split_script_line("# only a comment", 1).empty());
}

TEST(ScriptParse, TimelineAndCommands) {
    Script s = parse_script(
        "clock 2027-01-02 03:04:05\n"
        "key a Enter F10 Ctrl-PgDn Alt-X\n"
        "wait 1.5\n"
        "type ab\n"
        "answer x y\n"
        "wait 2\n"
        "tnc QQ2>QEVA:hi\n"
        "tnc-raw \"ab\"\n"
        "sensor $GPGGA\n"
        "sensor-raw z\n"
        "dump stations out.txt\n"
        "snapshot s.png\n"
        "quit\n");
    ASSERT_TRUE(s.start.has_value());
    EXPECT_EQ(s.start->year, 2027);
    EXPECT_EQ(s.start->second, 5);
    ASSERT_EQ(s.commands.size(), 10u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[0].at, 0);
    // Enter is a carriage return, and special keys are two bytes, a zero and the scan code. The
    // explicit length 2 is needed because a zero byte would otherwise end the literal.
    EXPECT_THAT(c[0].keys, ElementsAre("a", "\r", std::string("\0D", 2), std::string("\0v", 2),
                                       std::string("\0-", 2)));
    EXPECT_EQ(c[1].at, 1.5);
    EXPECT_THAT(c[1].keys, ElementsAre("a", "b"));
    // answer joins its words with one blank and adds Enter, while type, checked just above, sends
    // the letters alone.
    EXPECT_THAT(c[2].keys, ElementsAre("x", " ", "y", "\r"));
    EXPECT_EQ(c[3].verb, ScriptVerb::TncBytes);
    EXPECT_EQ(c[3].bytes, "QQ2>QEVA:hi\r");
    // The waits add up: 1.5 + 2 = 3.5 seconds from the start. No wait follows, so the script's end
    // is 3.5 as well.
    EXPECT_EQ(c[3].at, 3.5);
    // The raw forms add no carriage return, unlike tnc and sensor around them.
    EXPECT_EQ(c[4].bytes, "ab");
    EXPECT_EQ(c[5].verb, ScriptVerb::SensorBytes);
    EXPECT_EQ(c[5].bytes, "$GPGGA\r");
    EXPECT_EQ(c[6].bytes, "z");
    EXPECT_EQ(c[7].verb, ScriptVerb::Dump);
    EXPECT_EQ(c[7].what, "stations");
    EXPECT_EQ(c[7].path, "out.txt");
    EXPECT_EQ(c[8].verb, ScriptVerb::Snapshot);
    EXPECT_EQ(c[9].verb, ScriptVerb::Quit);
    EXPECT_EQ(c[9].line, 13);
    EXPECT_EQ(s.end, 3.5);
}

TEST(ScriptParse, TheTncFallsSilentAndAnswersAgainAtItsTime) {
    Script s = parse_script("wait 2\ntnc-silent\nwait 3\ntnc-answers\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].verb, ScriptVerb::TncSilent);
    EXPECT_EQ(s.commands[0].at, 2);
    EXPECT_EQ(s.commands[1].verb, ScriptVerb::TncAnswers);
    // 2 + 3 = 5: times count from the start of the script, not from the command before.
    EXPECT_EQ(s.commands[1].at, 5);
    EXPECT_FALSE(s.commands[0].is_input());
}

TEST(ScriptParse, WrongLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\n\nfly away\n", "line 3: unknown command 'fly'"},
        {"key Enter Shift-Q\n", "line 1: unknown key name 'Shift-Q'"},
        {"# x\ntnc \"open\n", "line 2: unterminated string"},
        {"tnc \"ends in escape\\", "line 1: unterminated string"},
        {"wait soon\n", "line 1: bad number 'soon'"},
        {"wait -1\n", "line 1: bad number '-1'"},
        {"wait 1e999\n", "line 1: bad number"},
        {"wait 2s\n", "line 1: bad number '2s'"},
        {"wait 1\nclock 2026-01-01 00:00:00\n", "line 2: clock must come before"},
        {"clock 2026-02-30 00:00:00\n", "line 1: bad date and time"},
        {"dump everything -\n", "line 1: unknown dump kind 'everything'"},
        {"dump screen\n", "line 1: wrong number of arguments for dump"},
        {"quit now\n", "line 1: wrong number of arguments for quit"},
        {"tnc-silent now\n", "line 1: wrong number of arguments for tnc-silent"},
        {"key\n", "line 1: wrong number of arguments for key"},
        {"tnc-raw \"\\xZZ\"\n", "line 1: bad \\x escape"},
        {"tnc \"\\q\"\n", "line 1: unknown escape \\q"},
        {"tnc \"a\"b\n", "line 1: text right after a closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parse_script(c.text);
            // ADD_FAILURE does not leave the test, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ScriptParse, CrLfScriptsAndAMissingFile) {
    // The carriage return before each line feed must be dropped, or the words would be "1\r" and
    // "a\r", neither a number nor a key name.
    Script s = parse_script("wait 1\r\nkey a\r\n");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].at, 1);
    EXPECT_THROW(load_script("/nonexistent/x.qs"), ScriptError);
}

}  // namespace
}  // namespace qeva::test
