// Replaying tracks on the map: from the track buffer in memory, a track history file, the
// station lines of a backup or an NMEA text file, optionally following one call sign.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace qeva {

struct Station;
struct Platform;

// FILE Replay: choose a file and replay it. True when a replay ran (the main loop did not run
// meanwhile: the caller runs the periodic tasks once).
bool replay_log_file(Station& st, Platform& pf);
// OPERATIONS ReplayTrks: replay the track buffer; true, as for replay_log_file.
bool replay_tracks(Station& st, Platform& pf);

// Replay loop over records from `next` (nullopt ends it); asks the call filter first.
using RecordSource = std::function<std::optional<std::string>()>;
void replay_loop(Station& st, Platform& pf, const RecordSource& next);

}  // namespace qeva
