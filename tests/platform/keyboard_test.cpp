/*
 * Checks the translation from key names to the strings a program reads as keys, and the queue
 * those strings wait in. The name tests call key_from_name with good and bad names and look at
 * both its result and its output string. The queue test pushes keys, sets the clock with note_time
 * and pops with inkey, so the order of those calls decides which time each key gets.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

namespace qeva {
namespace {

std::string ext(int scan) { return keys::ext(scan); }

TEST(KeyFromName, EveryNameFamily) {
    struct Case {
        const char* name;
        std::string key;
    } cases[] = {
        {"Enter", "\r"},        {"Esc", "\x1b"},         {"Tab", "\t"},
        {"Space", " "},         {"Backspace", "\b"},     {"Up", ext(72)},
        {"Down", ext(80)},      {"Left", ext(75)},       {"Right", ext(77)},
        {"PgUp", ext(73)},      {"PgDn", ext(81)},       {"Home", ext(71)},
        {"End", ext(79)},       {"Ins", ext(82)},        {"Del", ext(83)},
        {"F1", ext(59)},        {"F5", ext(63)},         {"F9", ext(67)},
        {"F10", ext(68)},       {"Ctrl-PgUp", ext(132)}, {"Ctrl-PgDn", ext(118)},
        {"Ctrl-A", "\x01"},     {"Ctrl-N", "\x0e"},      {"Ctrl-Z", "\x1a"},
        {"Alt-A", ext(30)},     {"Alt-X", ext(45)},      {"Alt-Z", ext(44)},
        {"Alt-M", ext(50)},     {"a", "a"},              {"Q", "Q"},
        {"7", "7"},             {"?", "?"},              {" ", " "},
        {"~", "~"},             {"-", "-"},              {"#", "#"},
    };
    for (const auto& c : cases) {
        // The starting text shows up a call that returns true without setting the key.
        std::string key = "unchanged";
        ASSERT_TRUE(key_from_name(c.name, key)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(key.size(), c.key.size()) << c.name;
    }
}

TEST(KeyFromName, ExtendedKeysAreZeroThenScanCode) {
    std::string key;
    ASSERT_TRUE(key_from_name("Up", key));
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0], '\0');
    // 'H' is character 72, the same code the table above gives for Up.
    EXPECT_EQ(key[1], 'H');
}

TEST(KeyFromName, UnknownNamesRejected) {
    // Names are case-sensitive and must match whole: "F1 " and "Ctrl-PgUpX" fail although they
    // begin with a good name.
    const char* bad[] = {"",      "enter",  "ENTER",  "F0",    "F11",    "F01",   "F1 ",
                         "Ctrl-", "Ctrl-a", "Ctrl-1", "Alt-",  "Alt-x",  "Alt-1", "Alt-AB",
                         "ab",    "Shift-A", "Ctrl-PgUpX", "\x01", "\x7f", "\xe9", "Ctrl-Up"};
    for (const char* name : bad) {
        std::string key = "unchanged";
        EXPECT_FALSE(key_from_name(name, key)) << '"' << name << '"';
        // A rejected name must leave the caller's string as it was.
        EXPECT_EQ(key, "unchanged") << name;
    }
}

TEST(KeyboardQueue, InkeyPopsInOrderAndNotesTheTime) {
    Keyboard kb;
    EXPECT_FALSE(kb.pending());
    EXPECT_EQ(kb.inkey(), "");
    kb.push("a");
    kb.push(keys::ext(keys::kUp));
    EXPECT_TRUE(kb.pending());
    kb.note_time(12.5);
    EXPECT_EQ(kb.inkey(), "a");
    // The time comes from the last note_time before the pop, not from the push.
    EXPECT_EQ(kb.last_key_time(), 12.5);
    kb.note_time(13);
    EXPECT_EQ(kb.inkey(), keys::ext(72));
    EXPECT_EQ(kb.last_key_time(), 13);
    kb.note_time(20);
    EXPECT_EQ(kb.inkey(), "");
    EXPECT_EQ(kb.last_key_time(), 13) << "an empty read is not a key";
    kb.push("x");
    kb.clear();
    EXPECT_FALSE(kb.pending());
}

}  // namespace
}  // namespace qeva
