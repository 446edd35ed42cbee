// Start-up in its order and the main loop with its periodic tasks.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct Station;
struct Platform;

void start_up(Station& st, Platform& pf, const std::vector<std::string>& switches);
// One pass of the main loop; returns false when nothing was done (the caller then idles).
bool main_loop_pass(Station& st, Platform& pf);
void periodic_tasks(Station& st, Platform& pf);
void run_main_loop(Station& st, Platform& pf);
// Show in status field: row 1, column 60, 20 characters, framed from pixel 404 to 639.
void show_in_status_field(Station& st, Platform& pf, const std::string& text, int colour);
void set_up_text_rows(Station& st, Platform& pf);

}  // namespace qeva
