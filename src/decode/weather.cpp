#include "decode/weather.h"

#include <cmath>

#include "core/degrees.h"
#include "core/map_state.h"
#include "core/settings.h"
#include "core/station_table.h"
#include "sensors/raw_weather_record.h"
#include "util/text.h"

namespace qeva {

std::string received_raw_record(const PacketLine& p, const std::string& station,
                                std::string_view receipt_time, std::string_view own_stamp) {
    // Another station's counter says nothing about this station's rain, and its report must
    // not make this station transmit: only the text is decoded.
    RainHistory unused;
    const RawWeather w = decode_raw_record(mid(p.line, p.colon), kReceivedRecord, unused, 0, 0);
    if (at(station, 44) != '_') return "";
    std::string rec = pad(station, kStationRecord);
    set_mid(rec, 11, left(receipt_time, 7));
    set_mid(rec, 18, left(own_stamp, 8));
    // "remote) " goes over "auto)": from column 69, or later when the counter ran to five
    // digits, so that nothing of the source text is left half overwritten.
    std::string text = w.text;
    const int source = instr(text, "(auto)");
    if (source > 0) set_mid(text, source + 1, "remote) ");
    set_mid(rec, 44, text);
    return rec;
}

int weather_alarm_test(const Settings& s, const MapState& m, const std::string& record) {
    const RecordPosition pos = text_to_degrees(record);
    const double reach = s.wx_range / 60.0;
    if (!(std::fabs(pos.lat - m.centre_lat) < reach && std::fabs(pos.lon - m.centre_lon) < reach))
        return 0;
    bool alarm = false;
    if (at(record, 53) == 'T') {
        const double temperature = val(mid(record, 54, 3));
        if (temperature >= s.wx_high || temperature < s.wx_low) alarm = true;
    }
    if (at(record, 48) == '/') {
        const double wind = val(mid(record, 49, 3));
        if (s.wx_wind != 0 && wind >= s.wx_wind) alarm = true;
    }
    const int r = instr(57, record, "R");
    if (r >= 58 && r <= 63 && val(mid(record, r + 1, 2)) >= s.wx_rain) alarm = true;
    return alarm ? 12 : 0;
}

}  // namespace qeva
