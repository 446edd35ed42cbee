// The screens of message traffic: the messages screen (own lines and lines received), the
// bulletins and the "MAIL" screen of traffic between other stations, and the keys that clear
// them.
#pragma once

#include "transmit/message_hooks.h"

namespace qeva {

struct Station;
struct Platform;

// B: the bulletins screen.
void show_bulletins_screen(Station& st, Platform& pf);
// T: the "MAIL" screen.
void show_mail_screen(Station& st, Platform& pf);
// Alt-E on the bulletins screen.
void erase_bulletins(Station& st, Platform& pf);
// K with no hooked station, on the messages screen (or a CGA display): the oldest incoming line
// goes.
void kill_oldest_message_line(Station& st, Platform& pf);

}  // namespace qeva
