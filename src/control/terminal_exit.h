// Leaving the TNC or sensor terminal: the terminal cleared the page, so the map it was entered
// from is drawn again (with the terminal's last word on the bottom row), and new reports are not
// plotted onto a black page.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void terminal_left(Station& st, Platform& pf);

}  // namespace qeva
