// The DOS shell of the FILE menu: the operator's shell on the terminal that started the
// program, then the graphics screen set up again.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Runs the shell and, once it ends, restores the screen mode, the text rows and the status
// line. Without a terminal (or in a script run) it only says so on the message row.
void dos_shell(Station& st, Platform& pf);

}  // namespace qeva
