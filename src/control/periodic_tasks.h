// The periodic tasks: run by the main loop every 5 seconds (time texts, hourly tick, alarm,
// screen saver, transmit scheduler, status line, beacon log, channel load).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// True when more than 5 seconds have passed since the tasks last ran.
bool periodic_tasks_due(const Station& st, double now);
void periodic_tasks(Station& st, Platform& pf);

// Once after a replay, which holds the main loop while it runs.
void periodic_tasks_after_replay(Station& st, Platform& pf);

}  // namespace qeva
