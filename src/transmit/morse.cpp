// Morse announcements: each character's code becomes 800 Hz tones and 20000 Hz (inaudible)
// silences in ticks of 1/18.2 s, queued on the speaker; the queue plays in the background, so
// reception goes on while a long text sounds.
#include "transmit/morse.h"

#include <array>
#include <string_view>

#include "core/station.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kToneHz = 800;
constexpr double kSilenceHz = 20000;

// Character then code; the blank's code is a word gap. The first match wins.
constexpr std::array<std::string_view, 42> kMorseTable = {
    "    ",      "A.-",      "B-...",    "C-.-.",    "D-..",     "E.",      "F..-.",
    "G--.",      "H....",    "I..",      "J.---",    "K-.-",     "L.-..",   "M--",
    "N-.",       "O---",     "P.--.",    "Q--.-",    "R.-.",     "S...",    "T-",
    "U..-",      "V...-",    "W.--",     "X-..-",    "Y-.--",    "Z--..",   "..-.-.-",
    ",--..--",   "=-...-",   "/-..-.",   "1.----",   "2..---",   "3...--",  "4....-",
    "5.....",    "6-....",   "7--...",   "8---..",   "9----.",   "0-----",  "?..--..",
};

}  // namespace

std::string morse_code(char c) {
    for (std::string_view e : kMorseTable)
        if (e[0] == c) return std::string(e.substr(1));
    return "";
}

void send_morse(Station& st, Platform& pf, const std::string& text) {
    show_in_status_field(st, pf, " Paused - Sending CW", 14);
    st.loop.activity = "Inside CW";
    if (st.settings.morse_wpm < 5) st.settings.morse_wpm = 5;
    const double u = 15.0 / st.settings.morse_wpm;
    for (char c : ucase(text)) {
        const std::string code = morse_code(c);
        if (code.empty()) continue;
        for (char sym : code) {
            if (sym == '.') pf.speaker.sound_message(kToneHz, u);
            else if (sym == '-') pf.speaker.sound_message(kToneHz, 3 * u);
            else pf.speaker.sound_message(kSilenceHz, 3 * u);
            pf.speaker.sound_message(kSilenceHz, u);
        }
        pf.speaker.sound_message(kSilenceHz, 3 * u);
    }
}

}  // namespace qeva
