// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/telemetry.h"

namespace qeva {

void telemetry_page(Station&, Platform&, bool) {}

}  // namespace qeva
