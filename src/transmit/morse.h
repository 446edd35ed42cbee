// Morse announcements on the PC speaker.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Sends the whole text; returns when the last tone has been queued.
void send_morse(Station& st, Platform& pf, const std::string& text);

}  // namespace qeva
