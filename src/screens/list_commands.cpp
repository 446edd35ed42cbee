// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/list_commands.h"

namespace qeva {

void show_all_list(Station&, Platform&) {}
void show_latest_list(Station&, Platform&, bool) {}
void show_heard_list(Station&, Platform&) {}
void show_just_menu(Station&, Platform&) {}
void page_list(Station&, Platform&, int) {}
void move_list_cursor(Station&, Platform&, int) {}
void order_lists(Station&, Platform&) {}

}  // namespace qeva
