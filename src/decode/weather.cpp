#include "decode/weather.h"

#include <cmath>

#include "core/degrees.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "sensors/raw_weather_record.h"
#include "util/text.h"

namespace qeva {

void received_raw_record(Station& st, Platform&, PacketLine& p) {
    StationTables& t = st.tables;
    st.tnc.disposition = "WX: ";
    // Another station's counter says nothing about this station's rain, and its report must
    // not make this station transmit: only the text is decoded.
    RainHistory unused;
    const RawWeather w = decode_raw_record(mid(p.line, p.colon), kReceivedRecord, unused, 0, 0);
    const int i = find_station(st, p.call_key);
    if (i < 1 || at(t.stations[i], 44) != '_') return;
    std::string rec = pad(t.stations[i], kStationRecord);
    set_mid(rec, 11, left(t.receipt_time, 7));
    set_mid(rec, 18, left(t.own_stamp, 8));
    // "remote) " goes over "auto)": from column 69, or later when the counter ran to five
    // digits, so that nothing of the source text is left half overwritten.
    std::string text = w.text;
    const int source = instr(text, "(auto)");
    if (source > 0) set_mid(text, source + 1, "remote) ");
    set_mid(rec, 44, text);
    t.pending.record = rec;
    t.pending.store = true;
}

int weather_alarm_test(Station& st, const std::string& record) {
    const Settings& s = st.settings;
    const RecordPosition pos = text_to_degrees(record);
    const double reach = s.wx_range / 60.0;
    if (!(std::fabs(pos.lat - st.maps.centre_lat) < reach &&
          std::fabs(pos.lon - st.maps.centre_lon) < reach))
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
