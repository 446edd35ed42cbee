// The on-screen help: a three-line box of key reminders at the top left of the map, in the
// place of the cursor read-out, stepped three items at a time with the Up and Down keys.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Fills the table of items 1..36 (a fresh Station already holds it).
void fill_on_screen_help(Station& st);
// Makes the item the one shown and draws its box: below 0 it becomes 31, above 33 it becomes
// 1; 0 (off) draws nothing.
void show_on_screen_help(Station& st, Platform& pf, int item);
// A cursor movement on the map while the on-screen help is on: steps three items up (direction
// -1) or down (+1) instead of moving the cursor and returns true. Returns false, doing nothing,
// when the help is off or a list screen is showing: the caller then moves the cursor.
bool step_on_screen_help(Station& st, Platform& pf, int direction);
// Switches the on-screen help off (the key dispatcher, after any key but Up, Down and F1).
void end_on_screen_help(Station& st);

}  // namespace qeva
