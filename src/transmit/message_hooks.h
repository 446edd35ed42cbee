// What the message code asks of the screens above it: the messages screen, redrawn whenever a
// line is queued, acknowledged, stored or removed. Defined by screens/message_screens.cpp. A
// redraw called upward until the screens refresh from marks; listed in scripts/check-hooks.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// The "MSGS" screen: the outgoing lines, then the incoming ones, above the prompt rows (on a CGA
// display written over whatever is shown).
void show_messages_screen(Station& st, Platform& pf);

}  // namespace qeva
