// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/nmea_log.h"

#include "core/station.h"

namespace qeva {

void open_nmea_log(Station&, Platform&) {}
void close_nmea_log(Station& st, Platform&) { st.sensors.nmea_log_open = false; }

}  // namespace qeva
