// The screens of received traffic: messages, bulletins and the MAIL list, and erasing from them.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// R: the messages screen.
void show_messages_screen(Station& st, Platform& pf);
// B: the bulletins screen.
void show_bulletins_screen(Station& st, Platform& pf);
// T: the "MAIL" screen.
void show_mail_screen(Station& st, Platform& pf);
// Alt-E on the bulletins screen.
void erase_bulletins(Station& st, Platform& pf);
// K with no hooked station.
void kill_oldest_message_line(Station& st, Platform& pf);

}  // namespace qeva
