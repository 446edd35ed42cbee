// The list of received messages and bulletins.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Hourly: adds the time tick line to the message list.
void message_list_hour_tick(Station& st, Platform& pf);

}  // namespace qeva
