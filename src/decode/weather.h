// Weather reports received over the air and the weather alarm. A raw weather-station record
// heard from another station updates that station's weather:
//   QQ2BBB>QEVA,RELAY*:*32A0400000010
#pragma once
#include <string>

#include "sensors/weather_line.h"
#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// A raw weather-station record ("*" and 13 characters, or "#...") from another station: stored
// over that station's record when it is a known weather station (symbol "_").
void received_raw_record(Station& st, Platform& pf, PacketLine& p);
// 12 when the station record lies within the alarm range of the map centre and its
// temperature, wind or rain crosses an alarm limit, otherwise 0.
int weather_alarm_test(Station& st, const std::string& record);

}  // namespace qeva
