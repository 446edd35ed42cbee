// The sensor-port devices: GPS fix state, pending GPS report, weather and DF readers.
#pragma once
#include <string>

namespace qeva {

struct SensorState {};

}  // namespace qeva
