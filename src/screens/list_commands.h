// The list screens' commands as the keys reach them: the lists, paging, the list cursor and
// the ordering of the lists.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// The ALL list.
void show_all_list(Station& st, Platform& pf);
// The LATEST list; full_lines for ">".
void show_latest_list(Station& st, Platform& pf, bool full_lines);
// The HEARD LOG list.
void show_heard_list(Station& st, Platform& pf);
// The SHOW JUST menu.
void show_just_menu(Station& st, Platform& pf);
// Moves the list offset by delta (-16 / +16) and shows the list again.
void page_list(Station& st, Platform& pf, int delta);
// Moves the list cursor by rows (negative up).
void move_list_cursor(Station& st, Platform& pf, int rows);
// Orders the lists (FILE menu).
void order_lists(Station& st, Platform& pf);

}  // namespace qeva
