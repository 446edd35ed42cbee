// Weather reports received over the air and the weather alarm.
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// A raw weather-station record ("*" and 14 characters, or "#...") from another station.
void received_raw_record(Station& st, Platform& pf, PacketLine& p);
// 12 when a weather alarm limit is exceeded by the station record, otherwise 0.
int weather_alarm_test(Station& st, const std::string& record);
// Redraws the weather line of a station-table entry.
void show_weather_line(Station& st, Platform& pf, int entry);

}  // namespace qeva
