// The quit command: the end of a session (backups, TNC restore and the end of the program).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Q: ends the program after the current pass.
void quit_command(Station& st, Platform& pf);

}  // namespace qeva
