// The program's title screen (the help menu's Logo entry).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Draws the title on the text page; it stays until the next command draws another screen.
void title_screen(Station& st, Platform& pf);

}  // namespace qeva
