// Start-up in its order, up to the opened ports.
#pragma once
#include <string>
#include <vector>

#include "control/main_loop.h"
#include "control/periodic_tasks.h"

namespace qeva {

struct Station;
struct Platform;

// Everything from display detection to the opened ports; the main loop follows. `switches`
// are the DOS-style command-line switches ("/HF", "/B").
void start_up(Station& st, Platform& pf, const std::vector<std::string>& switches);
// Opens both ports, initialises the TNC and schedules the first own transmissions.
void open_ports(Station& st, Platform& pf);

}  // namespace qeva
