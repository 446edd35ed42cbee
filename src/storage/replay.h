// Replay of log files and of the track history.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// FILE Replay.
void replay_log_file(Station& st, Platform& pf);
// OPERATIONS ReplayTrks.
void replay_tracks(Station& st, Platform& pf);

}  // namespace qeva
