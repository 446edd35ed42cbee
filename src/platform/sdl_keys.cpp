/*
 * Maps each key press to a DOS key text and queues it, leaving printable characters to the text
 * event that SDL sends separately. dos_key_for makes the choice from key code and modifiers alone;
 * an empty result means nothing is queued for the press. SdlKeyTranslator adds the memory between
 * the two events, so one keystroke does not enter the queue twice.
 */
#include "platform/sdl_keys.h"

#include <SDL.h>

#include "platform/keyboard.h"

namespace qeva {

namespace {

// Keypad keys with Num Lock off, as the PC keypad gives them.
std::string keypad_key(int sym) {
    switch (sym) {
        case SDLK_KP_8: return keys::ext(keys::kUp);
        case SDLK_KP_2: return keys::ext(keys::kDown);
        case SDLK_KP_4: return keys::ext(keys::kLeft);
        case SDLK_KP_6: return keys::ext(keys::kRight);
        case SDLK_KP_9: return keys::ext(keys::kPgUp);
        case SDLK_KP_3: return keys::ext(keys::kPgDn);
        case SDLK_KP_7: return keys::ext(keys::kHome);
        case SDLK_KP_1: return keys::ext(keys::kEnd);
        case SDLK_KP_0: return keys::ext(keys::kIns);
        case SDLK_KP_PERIOD: return keys::ext(keys::kDel);
        default: return {};
    }
}

}  // namespace

std::string dos_key_for(int sym, int mod) {
    // Ctrl wins over Alt: with both held a letter gives its control character, not the Alt scan
    // code.
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // Only the left Alt: the right one is AltGr on many layouts and types characters.
    const bool alt = (mod & KMOD_LALT) != 0 && !ctrl;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "\r";
        case SDLK_ESCAPE: return "\x1b";
        case SDLK_TAB: return "\t";
        case SDLK_BACKSPACE: return "\b";
        case SDLK_UP: return keys::ext(keys::kUp);
        case SDLK_DOWN: return keys::ext(keys::kDown);
        case SDLK_LEFT: return keys::ext(keys::kLeft);
        case SDLK_RIGHT: return keys::ext(keys::kRight);
        case SDLK_PAGEUP: return keys::ext(ctrl ? keys::kCtrlPgUp : keys::kPgUp);
        case SDLK_PAGEDOWN: return keys::ext(ctrl ? keys::kCtrlPgDn : keys::kPgDn);
        case SDLK_HOME: return keys::ext(keys::kHome);
        case SDLK_END: return keys::ext(keys::kEnd);
        case SDLK_INSERT: return keys::ext(keys::kIns);
        case SDLK_DELETE: return keys::ext(keys::kDel);
        default: break;
    }
    // Relies on the F-key codes being consecutive on both sides: F3 gives kF1 + 2.
    if (sym >= SDLK_F1 && sym <= SDLK_F10) return keys::ext(keys::kF1 + (sym - SDLK_F1));
    // SDL orders these codes 1 to 9, 0, period, so the range covers them all. With Num Lock on the
    // result is empty and the digit comes as text.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_PERIOD && (mod & KMOD_NUM) == 0) return keypad_key(sym);
    if (sym >= 'a' && sym <= 'z') {
        // Control characters count from 1: Ctrl+C is 'c' - 'a' + 1 = 3.
        if (ctrl) return std::string(1, static_cast<char>(sym - 'a' + 1));
        if (alt) return keys::ext(keys::kAltScan[sym - 'a']);
    }
    return {};
}

bool SdlKeyTranslator::handle(const SDL_Event& e, Keyboard& keyboard) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            const int sym = e.key.keysym.sym;
            std::string key = dos_key_for(sym, e.key.keysym.mod);
            // A letter has a key text only with Ctrl or Alt, so plain letters leave this at 0 and
            // their text passes.
            swallow_ = !key.empty() && sym >= 'a' && sym <= 'z' ? sym : 0;
            if (!key.empty()) keyboard.push(std::move(key));
            return true;
        }
        case SDL_KEYUP: swallow_ = 0; return true;
        case SDL_TEXTINPUT: {
            const char* text = e.text.text;
            const int swallow = swallow_;
            // Cleared before the comparison, so at most one text event is dropped per press.
            swallow_ = 0;
            if (swallow != 0 && text[0] != 0 && text[1] == 0 &&
                (text[0] | 0x20) == swallow)
                return true;
            // Printable ASCII only: the program's commands and answers need nothing else.
            for (const char* p = text; *p; ++p) {
                const auto c = static_cast<unsigned char>(*p);
                // Works byte by byte, so every byte of a multi-byte UTF-8 character is 128 or more
                // and is skipped.
                if (c >= ' ' && c < 127) keyboard.push(std::string(1, static_cast<char>(c)));
            }
            return true;
        }
        default: return false;
    }
}

}  // namespace qeva
