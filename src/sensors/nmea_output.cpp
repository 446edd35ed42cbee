/*
 * Turns a station-table entry into NMEA sentences for the sensor port by cutting fixed columns out
 * of its record, and recentres the map on a station that nears the edge of the view. The map
 * following ends in the same send, whether or not the view moved.
 */
#include "sensors/nmea_output.h"

#include <cmath>

#include "core/station.h"
#include "core/store_hooks.h"
#include "platform/platform.h"
#include "sensors/gps_input.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

// The display expects UTC: the PC's time when its clock keeps UTC, else the local time moved
// back by the zone, wrapped into the day.
std::string utc_time_text(Station& st, Platform& pf) {
    const std::string t = pf.clock.time_text();  // "HH:MM:SS"
    double minutes = val(mid(t, 1, 2)) * 60 + val(mid(t, 4, 2));
    if (st.settings.pc_zulu == 0) minutes -= st.settings.time_zone * 60;
    // Local 01:00 with zone 2 gives 60 - 120 = -60. The remainder keeps its minus sign in C++, so
    // a day is added: 1380, sent as 2300.
    long m = static_cast<long>(std::floor(minutes)) % 1440;
    if (m < 0) m += 1440;
    return zero_pad(m / 60, 2) + zero_pad(m % 60, 2) + mid(t, 7, 2) + ",";
}

char hemisphere(char c, char a, char b, char otherwise) { return c == a || c == b ? c : otherwise; }

}  // namespace

void send_nmea_position(Station& st, Platform& pf, int i) {
    if (st.settings.nmea_output == 0) return;
    const StationTables& t = st.tables;
    if (i < 0 || i > static_cast<int>(t.count) || i >= kStationSlots) return;
    const std::string rec = pad(t.stations[i], kStationRecord);
    // Without "/A=" from column 45 on, the altitude field goes out empty.
    const int a = instr(45, rec, "/A=");
    const std::string altitude = a > 0 ? mid(rec, a + 3, 6) : "";
    const std::string ns(1, hemisphere(at(rec, 33), 'N', 'S', 'N'));
    const std::string ew(1, hemisphere(at(rec, 43), 'E', 'W', 'W'));
    gps_sensor_send(st, pf, "$GPGGA," + utc_time_text(st, pf) + mid(rec, 26, 7) + "," + ns + "," +
                            mid(rec, 35, 8) + "," + ew + ",1,,," + altitude + ",F,,,,\r\n");
    // Slashes in columns 48 and 52 mark a course (45-47) and speed (49-51); otherwise no VTG
    // follows.
    if (at(rec, 48) == '/' && at(rec, 52) == '/') {
        pf.clock.sleep(0.2);
        gps_sensor_send(st, pf, "$GPVTG," + mid(rec, 45, 3) + ",T,,M," + mid(rec, 49, 3) + ",N,,K\r\n");
    }
}

void tracked_station_stored(Station& st, Platform& pf, int i) { send_nmea_position(st, pf, i); }

bool follow_tracked_station(Station& st, Platform& pf, bool force, double lat, double lon) {
    StationTables& t = st.tables;
    if (!force && !(t.tracked > -1 && t.tracked == t.current)) return false;
    MapState& m = st.maps;
    const double range = m.range;
    const double d = 0.7 * range / 75;
    // Range 75 gives limits of 0.7 degrees of latitude and, at latitude 60, 2 of longitude. The
    // lower bound on the cosine prevents a division by zero at the poles.
    const double e = range / (75 * std::max(std::cos(m.centre_lat / 57.29578), 1e-6));
    double dlon = m.centre_lon - lon;
    double dlat = m.centre_lat - lat;
    bool moved = false;
    auto sign = [](double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; };
    if (std::fabs(dlon) > e) {
        dlat = 0;
        // With a limit of 1, centre 10 and station 8, the difference 2 becomes 0.8 and the new
        // centre is 7.2, beyond the station. The zeroed latitude difference puts the centre on the
        // station's own latitude.
        dlon = 0.8 * e * sign(dlon);
        moved = true;
    } else if (std::fabs(dlat) > d) {
        dlon = 0;
        dlat = 0.8 * d * sign(dlat);
        moved = true;
    }
    if (moved) {
        m.centre_lon = static_cast<float>(lon - dlon);
        m.centre_lat = static_cast<float>(lat - dlat);
    }
    send_nmea_position(st, pf, static_cast<int>(t.current));
    return moved;
}

}  // namespace qeva
