// The own schedules' answer to hearing the own packet digipeated in grid-square mode.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Position and beacon intervals restart at the maximum period.
void own_packet_digipeated(Station& st, Platform& pf);

}  // namespace qeva
