// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/street_export.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void export_streets(Station&, Platform&) {}

}  // namespace qeva
