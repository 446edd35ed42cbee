/*
 * Checks how command-line arguments become an Options value, and the texts for version and usage.
 * parse_options either accepts the whole list and fills the Options, or returns false and leaves a
 * message in the error string. The accepting tests go through parsed(), the refusing ones call the
 * parser directly to see the message.
 */
#include "app/options.h"

#include <gmock/gmock.h>

namespace qeva::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Uses EXPECT, since the ASSERT macros return without a value and so do not compile in a function
// that returns one. After a refusal the test is marked failed, and the caller still gets the
// options as far as they were filled.
Options parsed(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    EXPECT_TRUE(parse_options(args, o, error)) << error;
    return o;
}

TEST(Options, EveryOption) {
    // Mixes the two ways to give a value, as the next argument and after an equals sign. Arguments
    // with a slash are collected as switches, in order and with their letter case kept.
    Options o = parsed({"--dir", "/data", "--display", "cga2", "--com1", "sim:lines.txt",
                        "--com4=tcp:host:8001", "--headless", "--run-seconds", "2.5",
                        "--headless-seconds=60", "--snapshot", "s.png", "/HF", "/b"});
    EXPECT_EQ(o.dir, "/data");
    EXPECT_EQ(o.display, DisplayKind::Cga2);
    // The port number is one more than the index: --com1 fills com[0] and --com4 fills com[3]. A
    // port that was not named stays empty.
    EXPECT_EQ(o.com[0], "sim:lines.txt");
    EXPECT_EQ(o.com[1], "");
    EXPECT_EQ(o.com[3], "tcp:host:8001");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.run_seconds, 2.5);
    EXPECT_EQ(o.headless_seconds, 60);
    EXPECT_EQ(o.snapshot, "s.png");
    EXPECT_THAT(o.switches, ElementsAre("/HF", "/b"));
    EXPECT_FALSE(o.help);

    // Needs its own argument list, because --script is refused together with --headless or
    // --headless-seconds.
    Options s = parsed({"--script", "x.qs", "--display", "ega"});
    EXPECT_EQ(s.script, "x.qs");
    EXPECT_EQ(s.display, DisplayKind::Ega);
    EXPECT_EQ(s.dir, "");  // the default data directory
    EXPECT_TRUE(parsed({"--help"}).help);
    EXPECT_TRUE(parsed({"--version"}).version);
}

TEST(Options, VersionIsTheBuildsOne) {
    EXPECT_EQ(version_text(), std::string("qeva ") + QEVA_VERSION);
    // MatchesRegex must match the whole text, so the version is exactly three numbers with dots
    // and nothing after them.
    EXPECT_THAT(version_text(), ::testing::MatchesRegex("qeva [0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST(Options, WrongArgumentsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The rows cover the edges: a value missing at the end of the list, a port number beyond the
    // last one, zero and negative seconds, a value given to a plain flag, and options that exclude
    // each other. Zero seconds gets the same message as a word that is no number.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"plain"}, "unknown option 'plain'"},
        {{"--display", "hercules"}, "--display must be vga, ega, cga or cga2"},
        {{"--dir"}, "--dir needs a value"},
        {{"--com5", "x"}, "unknown option '--com5'"},
        {{"--run-seconds", "0"}, "--run-seconds needs a number"},
        {{"--run-seconds", "ten"}, "--run-seconds needs a number"},
        {{"--headless-seconds", "-1"}, "--headless-seconds needs a number"},
        {{"--script", "x.qs", "--headless-seconds", "5"}, "--script runs on its own timeline"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--version=2"}, "--version takes no value"},
        {{"--script", "x.qs", "--headless"}, "--script runs on its own timeline"},
    };
    for (const Case& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse_options(c.args, o, error)) << c.args[0];
        // Compares a part of the message, so the parser may add more text around it.
        EXPECT_THAT(error, HasSubstr(c.message));
    }
}

TEST(Options, UsageNamesEveryOptionAndScriptCommand) {
    std::string u = usage_text();
    // The usage text has to cover the script language as well as the options, so a new option or
    // command belongs in this list too.
    for (const char* word : {"--dir", "--display", "--com1", "--headless", "--run-seconds",
                             "--headless-seconds", "--snapshot", "--script", "--help", "--version", "/B", "clock", "wait", "key",
                             "type", "answer", "tnc-raw", "sensor-raw", "dump", "snapshot", "quit",
                             "state"})
        EXPECT_THAT(u, HasSubstr(word));
}

}  // namespace
}  // namespace qeva::test
