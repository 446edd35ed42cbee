// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/serial_mouse.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void read_mouse(Station&, Platform&) {}

}  // namespace qeva
