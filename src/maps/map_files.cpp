// Placeholder bodies: replaced by the subsystem's real code.
#include "maps/map_files.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void load_start_map(Station&, Platform&) {}
}  // namespace qeva
