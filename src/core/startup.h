// Start-up in its order, the text-row set-up and the status field of the top row.
#pragma once
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/periodic_tasks.h"

namespace qeva {

struct Station;
struct Platform;

// Everything from display detection to the opened ports; the main loop follows. `switches`
// are the DOS-style command-line switches ("/HF", "/B").
void start_up(Station& st, Platform& pf, const std::vector<std::string>& switches);
// Show in status field: row 1, column 60, 20 characters, framed from pixel 404 to 639.
void show_in_status_field(Station& st, Platform& pf, const std::string& text, int colour);
// Sets the text screen to 80 columns x the screen rows and prints the rows banner.
void set_up_text_rows(Station& st, Platform& pf);

}  // namespace qeva
