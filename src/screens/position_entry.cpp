// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/position_entry.h"

namespace qeva {

void own_position_entry(Station&, Platform&) {}

}  // namespace qeva
