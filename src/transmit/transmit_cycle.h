// The transmit scheduler: own position, beacon and objects on decaying intervals.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Puts the first own transmissions two seconds after start.
void set_first_transmit_times(Station& st, Platform& pf);
// Sends whatever own packet is due (also drives the message retries).
void run_transmit_scheduler(Station& st, Platform& pf);
// NETCON: when on and its cycle period has passed, sends the next "*" entry once on behalf of its owner.
void run_netcon_cycle(Station& st, Platform& pf);

}  // namespace qeva
