// The operator's transmit commands: the XMT menu, the beacon text and the position query.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// X: the XMT menu.
void transmit_command(Station& st, Platform& pf);
// Alt-B: a new beacon text.
void enter_beacon_text(Station& st, Platform& pf);
// OPERATIONS Query.
void query_command(Station& st, Platform& pf);

}  // namespace qeva
