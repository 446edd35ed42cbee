// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/telemetry.h"

namespace qeva {

void telemetry_page(Station&, Platform&, bool) {}

}  // namespace qeva
