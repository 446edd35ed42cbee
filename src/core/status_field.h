// The status field at the right of the top row, and the text-row set-up of the screen.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Show in status field: row 1, column 60, 20 characters, framed from pixel 404 to 639.
void show_in_status_field(Station& st, Platform& pf, const std::string& text, int colour);
// A notice longer than the field is shown whole, ending at column 80 and framed to its start;
// the next status-line refresh writes over it.
void show_whole_in_status_field(Station& st, Platform& pf, const std::string& text, int colour);
// Sets the text screen to 80 columns x the screen rows and prints the rows banner.
void set_up_text_rows(Station& st, Platform& pf);

}  // namespace qeva
