// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/position_entry.h"

namespace qeva {

void own_position_entry(Station&, Platform&) {}

}  // namespace qeva
