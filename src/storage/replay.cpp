// Placeholder bodies: replaced by the subsystem's real code.
#include "storage/replay.h"

namespace qeva {

void replay_log_file(Station&, Platform&) {}
void replay_tracks(Station&, Platform&) {}

}  // namespace qeva
