// Placeholder bodies: replaced by the subsystem's real code.
#include "core/startup.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void start_up(Station&, Platform&, const std::vector<std::string>&) {}
bool main_loop_pass(Station&, Platform&) { return false; }
void periodic_tasks(Station&, Platform&) {}
void run_main_loop(Station&, Platform&) {}
void show_in_status_field(Station&, Platform&, const std::string&, int) {}
void set_up_text_rows(Station&, Platform&) {}
}  // namespace qeva
