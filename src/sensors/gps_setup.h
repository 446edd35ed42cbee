// The refresh and transmit period dialogue of the sensor-port devices.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Asks the refresh period and the GPS/WX/DF transmit period on the prompt row.
void ask_gps_periods(Station& st, Platform& pf);

}  // namespace qeva
