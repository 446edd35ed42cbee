// The quit command: the end of a session (backups, TNC restore and the end of the program).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Q: ends the program after the current pass.
void quit_command(Station& st, Platform& pf);
// A stop request (SIGTERM, SIGINT, SIGHUP, the window's close button): the quit from the point
// where the operator has said Q, every question taking its default: the TNC handed back, the
// final backup, the end.
void quit_on_stop_request(Station& st, Platform& pf);

}  // namespace qeva
