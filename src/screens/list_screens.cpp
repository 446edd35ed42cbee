// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/list_screens.h"

#include "core/store_hooks.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void show_positions_list(Station&, Platform&) {}

void positions_list_line(Station&, Platform&, int) {}

}  // namespace qeva
