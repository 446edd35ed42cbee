// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/weather_station_reader.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void read_weather_station(Station&, Platform&) {}

}  // namespace qeva
