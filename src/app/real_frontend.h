// The program on this machine: the screen in an SDL window (or headless), SDL audio, the system
// clock and the real serial ports.
#pragma once

#include "app/options.h"

namespace qeva {

// Runs the station until it quits, a signal or the window's close button ends it, or the
// --run-seconds time is up. Returns the process exit status.
int run_real(const Options& options);

}  // namespace qeva
