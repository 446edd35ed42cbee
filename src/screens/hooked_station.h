// The hooked station and the commands on one selected station.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Shows the current station, made current because its alarm went off.
void show_alarm_station(Station& st, Platform& pf);

}  // namespace qeva
