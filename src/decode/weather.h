// Weather reports received over the air and the weather alarm. A raw weather-station record
// heard from another station updates that station's weather:
//   QQ2BBB>QEVA,RELAY*:*32A0400000010
#pragma once
#include <string>
#include <string_view>

#include "sensors/weather_line.h"
#include "tnc/packet.h"

namespace qeva {

struct Settings;
struct MapState;

// A raw weather-station record ("*" and 13 characters, or "#...") from another station, decoded
// over that station's record `station` when it is a known weather station (symbol "_"):
// the record to store, or "" when there is none.
std::string received_raw_record(const PacketLine& p, const std::string& station,
                                std::string_view receipt_time, std::string_view own_stamp);
// 12 when the station record lies within the alarm range of the map centre and its
// temperature, wind or rain crosses an alarm limit, otherwise 0.
int weather_alarm_test(const Settings& s, const MapState& m, const std::string& record);

}  // namespace qeva
