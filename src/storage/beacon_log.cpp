// Placeholder bodies: replaced by the subsystem's real code.
#include "storage/beacon_log.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void flush_beacon_log(Station&, Platform&) {}

}  // namespace qeva
