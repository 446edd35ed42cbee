// The station list screens on the text page: the POSITIONS list (and its filtered form), the
// LATEST list, the HEARD LOG and the ALL list, with their header bands, page indicators and the
// list cursor that picks a row for the list commands.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

constexpr int kListFirstRow = 6;   // entry `offset` stands on this row
constexpr int kListLastRow = 22;   // the last row a list command acts on

// Resets an offset outside 0..last to 0 and returns the page's end index, min(offset+16, last);
// prints "Pg n of m" on row 5 when the table has more than 16 entries.
int page_indicator(Station& st, Platform& pf, int& offset, int last);
// Rewrites entry i's line on the POSITS list after a store.
void positions_list_line(Station& st, Platform& pf, int i);

// The POSITIONS list line of station-table entry i: call sign, mark character, columns 11-80.
std::string positions_line(const Station& st, int i);
// The mark character: "T" tracked, "A" alarm, "#" marked, else " ".
char positions_mark(const Station& st, int i);

void show_positions_list(Station& st, Platform& pf);
// The POSITIONS list body from entry `from` to the page's end, with a blank row after the table.
void positions_list_body(Station& st, Platform& pf, int from);
// "POSITS-J": the entries whose symbol passes the SHOW JUST filter.
void show_filtered_positions_list(Station& st, Platform& pf);
void show_latest_list(Station& st, Platform& pf, bool full_lines);
// The LATEST list body from heard entry `from` to the page's end.
void latest_list_body(Station& st, Platform& pf, int from);
void show_heard_list(Station& st, Platform& pf);
// The ALL list; with a station hooked only that station's beacons.
void show_all_list(Station& st, Platform& pf);
// Only the beacons of one call sign (first 9 characters); "" for all.
void show_all_list_of(Station& st, Platform& pf, const std::string& call_sign);

// The list cursor: reset to the ruler row (selecting nothing), drawn at column pixel x.
void reset_list_cursor(Station& st, Platform& pf, int x);
void draw_list_cursor(Station& st, Platform& pf);
// Moves it by whole rows (negative up) within its limits.
void move_list_cursor(Station& st, Platform& pf, int rows);
// Places it on a text row (the row's entry is then the one selected).
void place_list_cursor(Station& st, Platform& pf, int row);
// The text row under the list cursor (5 at its starting place).
int list_cursor_row(const Station& st, const Platform& pf);

}  // namespace qeva
