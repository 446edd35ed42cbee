// The quit: the dialogue, the TNC handed back to the operator's own settings, the final save of
// BACKUP.BK and the end of the program.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Q: the quit dialogue. Ends the program (loop.quit) only when BACKUP.BK was saved; a failed
// save says so and goes back to the program with the TNC set up again.
void quit_command(Station& st, Platform& pf);

// The quit from its step 4 with every default and no question: the TNC handed back (beacon
// every 120, "B E 20" on a KAM, RESTORE.TNC, line feeds on), then BACKUP.BK saved. For a stop
// request (signal, window close). Returns false when the save failed; the old file is kept.
bool quit_with_defaults(Station& st, Platform& pf);
// A stop request (SIGTERM, SIGINT, SIGHUP, the window's close button): every prompt takes its
// default at once, the TNC still gets its pauses between commands, then quit_with_defaults.
bool quit_on_stop_request(Station& st, Platform& pf);

}  // namespace qeva
