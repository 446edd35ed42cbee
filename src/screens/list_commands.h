// The list screens' commands as the keys reach them: paging, the SHOW JUST menu and the
// ordering of the lists by time. The screens themselves are in list_screens.h.
#pragma once
#include <string>

#include "screens/list_screens.h"

namespace qeva {

struct Station;
struct Platform;

// The SHOW JUST menu.
void show_just_menu(Station& st, Platform& pf);
// Moves the list offset by delta (-16 / +16) and shows the list again.
void page_list(Station& st, Platform& pf, int delta);
// Orders the heard and station tables by receipt time, latest last (FILE menu).
void order_lists(Station& st, Platform& pf);
// Exchange-sorts entries 1..last of both tables by columns 11-16 as text; every record takes
// its path text, hourly counts, mark, send time and interval along, and the tracked, alarm and
// hooked indices stay on their stations.
void order_tables(Station& st);

}  // namespace qeva
