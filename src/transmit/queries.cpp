/*
 * Sends position queries and turns heard ones into new due times. An own query waits in the
 * transmit state as one text and a repeat count until send_pending_query has worked it off. An
 * answer sends nothing directly: it moves the beacon, position, object and message times, and the
 * transmit cycle does the sending.
 */
#include "transmit/queries.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/degrees.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_ports.h"
#include "transmit/outgoing_messages.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kQueryRepeats = 2;
constexpr double kMilesPerDegree = 70;
constexpr double kWeatherSpread = 10;

double time_unit(const Station& st) { return st.settings.hf_on() ? 2 : 1; }

double uniform(Station& st) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(st.loop.rng);
}

}  // namespace

QueryArea parse_query_area(const std::string& line, int colon) {
    QueryArea a;
    // Columns count from the colon: ":?QEVA? 39.01,-76.5  , 64" gives 39.01, 76.5 and 64. A line
    // too short for this returns the defaults.
    if (!(length(line) > colon + 19)) return a;
    a.has_area = true;
    a.lat = val(mid(line, colon + 7, 6));
    a.lon = -val(mid(line, colon + 14, 7));
    // The radius runs to the end of the field: a four-digit radius ("4096") keeps its last digit.
    a.radius = val(mid(line, colon + 22));
    return a;
}

std::string radius_query_text(double lat, double lon, double radius) {
    // Each field keeps its width, so that a short number (" .5") cannot shift the ones after it
    // out of the columns every station reads.
    return "?QEVA?" + pad(number_text(lat), 6) + "," + pad(number_text(-lon) + "  ", 7) + "," +
           number_text(radius);
}

std::string call_query_text(const std::string& call) { return pad(ucase(call), 9) + ":?QEVA?"; }

void queue_query(Station& st, const std::string& text) {
    // A query still waiting is replaced, and the count starts again at 2.
    st.transmit.query_text = text;
    st.transmit.query_repeat = kQueryRepeats;
}

void respond_to_query(Station& st, Platform& pf, const std::string& line, int colon,
                      int spread) {
    if (st.screen_name == "VIEW") frame_row(st, pf, st.loop.screen_rows - 1, 10);
    const double tu = time_unit(st);
    const QueryArea area = parse_query_area(line, colon);
    if (area.has_area) {
        const RecordPosition own = text_to_degrees(st.tables.stations[0]);
        const double r = area.radius;
        // The power is 1 normally and 256 on HF, so an HF query for less than 256 miles is
        // answered without the random delay.
        if (std::pow(tu, 8) > r) spread = 0;
        const double cos_centre = std::cos(st.maps.centre_lat / 57.296);
        const bool inside = std::fabs(own.lat - area.lat) < r / kMilesPerDegree &&
                            std::fabs(own.lon - area.lon) < r * cos_centre / kMilesPerDegree;
        if (!inside) return;
    }

    TransmitState& tx = st.transmit;
    StationTables& t = st.tables;
    const double now = pf.clock.now();
    // The random part keeps stations that heard the same query from answering together: 4 to 63
    // seconds, or 8 to 127 on HF. With spread 0 it is just 4 or 8.
    double s = 4 * tu + std::floor(uniform(st) * 60 * tu) * spread;
    tx.next_beacon_time = static_cast<float>(now + s);
    tx.next_position_time = static_cast<float>(now + s);
    s += 4;
    const int last = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    // Objects follow the position by four seconds plus their entry number; an entry due sooner
    // keeps its time.
    for (int i = 1; i <= last; ++i)
        if (t.next_send[i] > now + s) t.next_send[i] = static_cast<float>(now + s + i);
    outgoing_bring_forward(st, now + s, tu);
}

void weather_query(Station& st, Platform& pf) {
    st.transmit.next_position_time =
        static_cast<float>(pf.clock.now() + uniform(st) * kWeatherSpread);
}

void send_pending_query(Station& st, Platform& pf) {
    TransmitState& tx = st.transmit;
    if (tx.query_repeat <= 0) return;
    path_warnings(st, pf);
    tnc_send(st, pf, tx.query_text + "\r");
    tx.query_repeat -= 1;
}

}  // namespace qeva
