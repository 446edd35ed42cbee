// The sensor-port devices: GPS fix state, pending GPS report, weather and DF readers.
#pragma once
#include <string>

namespace qeva {

struct SensorState {
    double last_fix = 0;  // last-fix time: seconds since midnight of the last decoded report
    bool timesync = false;       // the clock waits to be set from the next GPS time
    bool nmea_log_open = false;  // the NMEA log file is being written
    std::string arnav_lon = "00000.00W";  // the ARNAV longitude, kept from block to block
};

}  // namespace qeva
