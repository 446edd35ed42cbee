// How the program hears it should stop: SIGTERM, SIGINT and SIGHUP raise a stop request that the
// program answers with its own quit (the TNC handed back, the final backup written); a second
// one while that runs ends the program at once. SIGXFSZ is ignored, so a file-size limit makes
// a write fail (reported, old file intact) instead of killing the program; SIGPIPE is ignored,
// so a closed peer is a failed write.
#pragma once

namespace qeva {

// Installs the handlers (once per process; again is harmless).
void install_stop_signals();
// True once a stop signal has come.
bool stop_signalled();

}  // namespace qeva
