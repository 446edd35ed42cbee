// Placeholder bodies: replaced by the subsystem's real code.
#include "tnc/heard_bookkeeping.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void heard_bookkeeping(Station&, const std::string&, const std::string&, int, int) {}
}  // namespace qeva
