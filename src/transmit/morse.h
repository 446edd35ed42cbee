// Morse announcements on the PC speaker: a text becomes timed tones at the settable speed.
// Example: "test de QQ1AB" at 15 words per minute, one tick of 1/18.2 s per unit.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The code of one upper-case character in dots, dashes and (for the blank) a word gap; empty
// for a character without one.
std::string morse_code(char c);
// Queues the whole text on the speaker and returns; the tones play while the loop runs on.
void send_morse(Station& st, Platform& pf, const std::string& text);

}  // namespace qeva
