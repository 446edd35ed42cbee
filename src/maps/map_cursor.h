// The map cursor: its image put by exclusive-or, its position text and the read-out of range,
// latitude and longitude on rows 1-3 (postponed while keys follow each other quickly).
#pragma once
namespace qeva {

struct Station;
struct Platform;

// Erases the old cursor, draws it at the cursor position, rebuilds the position text and shows
// the read-out (or marks it pending when a key came less than 0.15 s ago).
void cursor_update(Station& st, Platform& pf);
// The read-out of rows 1-3 and the locator read-out.
void cursor_readout(Station& st, Platform& pf);
// The 9 x 7 cursor image (a yellow circle of radius 4), made here when start-up has not.
void ensure_cursor_image(Station& st);

}  // namespace qeva
