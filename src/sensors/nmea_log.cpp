// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/nmea_log.h"

namespace qeva {

void open_nmea_log(Station&, Platform&) {}

}  // namespace qeva
