// The main loop: one pass after another, idling between passes that found nothing to do.
#pragma once
#include <functional>

namespace qeva {

struct Station;
struct Platform;

// The operations one pass calls, in its order; the defaults are the program's own. Tests swap
// them to watch the order and the conditions.
struct LoopSteps {
    using Step = std::function<void(Station&, Platform&)>;
    Step periodic_tasks;
    Step flush_pending_report;
    Step tnc_receive;
    Step read_mouse;
    Step key_handling;
    Step gps_poll;
    Step hsp_switching;
    Step read_weather_station;
    std::function<void(Station&, Platform&, double elapsed_seconds)> read_df_bearing;
    Step store_buffer;  // stores the pending store buffer for the current entry
    Step export_streets;
    std::function<int(Station&)> tnc_waiting;
    std::function<int(Station&)> sensor_waiting;
    Step keep_ports_open;  // reopens a port that failed or went away (optional)
};
const LoopSteps& program_loop_steps();

// One pass of the main loop; returns false when nothing was done (the caller then idles).
bool main_loop_pass(Station& st, Platform& pf);
bool main_loop_pass(Station& st, Platform& pf, const LoopSteps& steps);
// Runs passes until the quit flag or a quit request.
void run_main_loop(Station& st, Platform& pf);
void run_main_loop(Station& st, Platform& pf, const LoopSteps& steps);
// How long the loop may idle at `now`: up to the next run of the periodic tasks, at most 1 s.
double idle_budget(const Station& st, double now);

}  // namespace qeva
