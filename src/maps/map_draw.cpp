// Placeholder bodies: replaced by the subsystem's real code.
#include "maps/map_draw.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void redraw_map(Station&, Platform&) {}
}  // namespace qeva
