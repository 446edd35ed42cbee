// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/weather.h"

namespace qeva {

void received_raw_record(Station&, Platform&, PacketLine&) {}
int weather_alarm_test(Station&, const std::string&) { return 0; }
void show_weather_line(Station&, Platform&, int) {}

}  // namespace qeva
