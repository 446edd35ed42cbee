/*
 * Checks how SDL keyboard events become the key strings a DOS program would read. dos_key_for
 * decides from the key and its modifiers alone and gives an empty string when the press itself
 * yields nothing. SdlKeyTranslator combines those presses with SDL's separate text events and puts
 * the result into a Keyboard, which the tests drain with inkey. The order of events matters,
 * because a press that already gave a key must swallow the text that follows it, and no other
 * text.
 */
#include "platform/sdl_keys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/keyboard.h"

namespace qeva {
namespace {

std::string ext(int scan) { return keys::ext(scan); }

// Ctrl with a letter gives its place in the alphabet, so a is 1, n is 14 and z is 26, with or
// without Shift. Alt with a letter gives an extended key instead. Keypad digits act as cursor keys
// while Num Lock is off, and Enter there is the same as Return.
TEST(DosKeyFor, KeyPressesWithADosKey) {
    struct Case {
        int sym, mod;
        std::string key;
    } cases[] = {
        {SDLK_RETURN, 0, "\r"},
        {SDLK_KP_ENTER, KMOD_NUM, "\r"},
        {SDLK_ESCAPE, 0, "\x1b"},
        {SDLK_TAB, 0, "\t"},
        {SDLK_BACKSPACE, 0, "\b"},
        {SDLK_UP, 0, ext(72)},
        {SDLK_DOWN, 0, ext(80)},
        {SDLK_LEFT, 0, ext(75)},
        {SDLK_RIGHT, KMOD_LSHIFT, ext(77)},
        {SDLK_PAGEUP, 0, ext(73)},
        {SDLK_PAGEDOWN, 0, ext(81)},
        {SDLK_PAGEUP, KMOD_LCTRL, ext(132)},
        {SDLK_PAGEDOWN, KMOD_RCTRL, ext(118)},
        {SDLK_HOME, 0, ext(71)},
        {SDLK_END, 0, ext(79)},
        {SDLK_INSERT, 0, ext(82)},
        {SDLK_DELETE, 0, ext(83)},
        {SDLK_F1, 0, ext(59)},
        {SDLK_F10, 0, ext(68)},
        {SDLK_a, KMOD_LCTRL, "\x01"},
        {SDLK_n, KMOD_RCTRL | KMOD_LSHIFT, "\x0e"},
        {SDLK_z, KMOD_LCTRL, "\x1a"},
        {SDLK_x, KMOD_LALT, ext(45)},
        {SDLK_a, KMOD_LALT, ext(30)},
        {SDLK_KP_8, 0, ext(72)},
        {SDLK_KP_2, 0, ext(80)},
        {SDLK_KP_9, 0, ext(73)},
        {SDLK_KP_PERIOD, 0, ext(83)},
    };
    for (const auto& c : cases) EXPECT_EQ(dos_key_for(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym);
}

// An empty result covers two situations: the character will arrive as a text event, or the key has
// no DOS counterpart at all. Returning a key for the first kind would enter the character twice.
TEST(DosKeyFor, KeysLeftToTextInputOrWithoutDosKey) {
    struct Case {
        int sym, mod;
    } cases[] = {
        {SDLK_a, 0},            {SDLK_q, KMOD_LSHIFT}, {SDLK_SPACE, 0},   {SDLK_1, 0},
        {SDLK_q, KMOD_RALT},    // AltGr types characters
        {SDLK_KP_8, KMOD_NUM},  // Num Lock on: the digit comes as text
        {SDLK_F11, 0},          {SDLK_LSHIFT, KMOD_LSHIFT}, {SDLK_LCTRL, KMOD_LCTRL},
    };
    for (const auto& c : cases) EXPECT_EQ(dos_key_for(c.sym, c.mod), "") << SDL_GetKeyName(c.sym);
}

class SdlKeyTranslatorTest : public ::testing::Test {
protected:
    // Keeps state from one event to the next, so a test's calls to down, text and up form one
    // continuous sequence.
    SdlKeyTranslator translator;
    Keyboard keyboard;

    void down(int sym, int mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = static_cast<Uint16>(mod);
        // The event counts as handled even when the press adds no key to the keyboard.
        EXPECT_TRUE(translator.handle(e, keyboard));
    }
    void up(int sym) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = sym;
        EXPECT_TRUE(translator.handle(e, keyboard));
    }
    void text(const char* t) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event starts zeroed and at most size - 1 bytes are copied, so the text stays
        // terminated even if it is cut.
        std::strncpy(e.text.text, t, sizeof e.text.text - 1);
        EXPECT_TRUE(translator.handle(e, keyboard));
    }
    // Empties the keyboard, so a second call returns just the keys that came in between.
    std::vector<std::string> keys() {
        std::vector<std::string> out;
        while (keyboard.pending()) out.push_back(keyboard.inkey());
        return out;
    }
};

TEST_F(SdlKeyTranslatorTest, PrintableCharactersComeFromTextOnly) {
    down(SDLK_q);
    text("q");
    up(SDLK_q);
    down(SDLK_SPACE);
    text(" ");
    // The press names the key 4, and only the text event knows that Shift makes it a dollar sign
    // on this layout.
    down(SDLK_4, KMOD_LSHIFT);
    text("$");
    EXPECT_EQ(keys(), (std::vector<std::string>{"q", " ", "$"}));
}

// The first x text belongs to the Alt press and is dropped. After the release a plain x must count
// again, so the suppression may not last beyond that one key.
TEST_F(SdlKeyTranslatorTest, AltLetterIsNotTakenTwice) {
    down(SDLK_x, KMOD_LALT);
    text("x");
    up(SDLK_x);
    down(SDLK_x);
    text("x");
    EXPECT_EQ(keys(), (std::vector<std::string>{ext(45), "x"}));
}

TEST_F(SdlKeyTranslatorTest, TextAfterACtrlLetterWithoutItsOwnTextIsKept) {
    down(SDLK_a, KMOD_LCTRL);  // no text input for a control character
    text("b");                 // e.g. from an input method, with no key press seen
    // The Ctrl press leaves nothing behind that would eat the b, although it is the next text to
    // arrive.
    EXPECT_EQ(keys(), (std::vector<std::string>{"\x01", "b"}));
}

TEST_F(SdlKeyTranslatorTest, NonAsciiTextIsDropped) {
    text("\xc3\xa9");  // é
    // One character of two bytes; neither byte may reach the keyboard. The next text holds two
    // characters and gives two separate keys.
    text("ab");
    EXPECT_EQ(keys(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SdlKeyTranslatorTest, OtherEventsAreNotKeys) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // False tells the caller that the event is still unhandled.
    EXPECT_FALSE(translator.handle(e, keyboard));
    EXPECT_FALSE(keyboard.pending());
}

}  // namespace
}  // namespace qeva
