// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/message_screens.h"

namespace qeva {

void show_messages_screen(Station&, Platform&) {}
void show_bulletins_screen(Station&, Platform&) {}
void show_mail_screen(Station&, Platform&) {}
void erase_bulletins(Station&, Platform&) {}
void kill_oldest_message_line(Station&, Platform&) {}

}  // namespace qeva
