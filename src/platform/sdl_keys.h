// SDL key presses and text input turned into DOS key texts (one character, or character 0 and
// the PC scan code), as the keyboard queue holds them.
#pragma once
#include <string>

union SDL_Event;

namespace qeva {

class Keyboard;

// The DOS key text for a key press (SDL key code, SDL modifier bits); "" for keys that arrive
// as text input instead (printable characters) and for keys without a DOS equivalent.
std::string dos_key_for(int sdl_key, int sdl_mod);

// Feeds key events into the keyboard queue. Printable characters come from text input, every
// other key from the key press; a Ctrl or Alt letter taken from its key press is not taken a
// second time from the text input that may follow it.
class SdlKeyTranslator {
public:
    // True when the event was a key or text event (handled or deliberately ignored).
    bool handle(const SDL_Event& event, Keyboard& keyboard);

private:
    int swallow_ = 0;  // lower-case letter whose text input is still to be dropped, or 0
};

}  // namespace qeva
