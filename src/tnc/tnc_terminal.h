// The operator's direct terminals: to the TNC (or, in HSP mode, the GPS behind the switch) and
// to the device on the sensor port. The main loop stands still while one is open.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;
struct TncState;

// mode "T" for the TNC, "G" for the GPS side of the HSP switch. line is what brought the
// terminal up: a TNC connection notice ("*** CONNECTED to ...") or "Entering CMD: mode...".
// Both return whether the terminal ran (and so cleared the page).
bool tnc_terminal(Station& st, Platform& pf, const std::string& mode, const std::string& line);
bool sensor_terminal(Station& st, Platform& pf);
// Seconds without a key after which the TNC terminal closes: 240 on VHF, 360 on HF.
double terminal_inactivity_limit(const Station& st);
// The counts line the TNC terminal shows: text lines sent on each port and the bytes of
// received text dropped from them.
std::string sent_counts_text(const TncState& t);

}  // namespace qeva
