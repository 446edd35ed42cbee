// What the replay asks of the program above it: the periodic tasks, run once when a replay
// ends (the main loop does not run while one is going). Called upward; listed in
// scripts/check-hooks as still to go (the replay's caller could run them).
#pragma once

namespace qeva {

struct Station;
struct Platform;

void periodic_tasks_after_replay(Station& st, Platform& pf);

}  // namespace qeva
