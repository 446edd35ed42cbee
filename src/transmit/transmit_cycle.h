// The transmit scheduler: own position, beacon and objects on decaying intervals, run by the
// periodic tasks and by the transmit command.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Puts the first own transmissions two seconds after start.
void set_first_transmit_times(Station& st, Platform& pf);
// The transmit cycle: the midnight reset, then beacon, position, objects and the message pass
// when transmitting is on (or the operator asked); clears the manual flag.
void run_transmit_scheduler(Station& st, Platform& pf);
// Each sends when its own timer says so, or at once while the manual flag is set.
void send_beacon(Station& st, Platform& pf);
void send_position(Station& st, Platform& pf);
void send_all_objects(Station& st, Platform& pf);
// Entry i goes out as an object report when `mark` is "+" (live) or "_" (killed) and due.
void send_object(Station& st, Platform& pf, char mark, int i);
// NETCON: when on and its cycle period has passed, sends the next "*" entry once on behalf of
// its owner.
void run_netcon_cycle(Station& st, Platform& pf);

}  // namespace qeva
