#include "sensors/df_reader.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kNorth = 1.57068;    // the angle of a reading of north, in radians
constexpr double kStep = 0.39267;     // one sixteenth of a turn
constexpr double kDegree = 57.3;      // degrees per radian, as the units' arithmetic has it
constexpr int kFloodLevel = 254;      // more waiting than this is trimmed 80 at a time
constexpr int kFloodTrim = 80;
constexpr int kShortRead = 8;         // fewer waiting: give the unit a second
constexpr int kReadLimit = kFloodLevel;
constexpr int kDopplerNumberLimit = 16;  // a longer "number" is noise
constexpr int kDfFrameColour = 13;
constexpr double kBeamLife = 10800;
constexpr double kBearingSlack = 0.05;   // a temporary beam heading lasts 3 hours

void add_reading(DfReadings& r, double theta) {
    r.sum_sin += std::sin(theta);
    r.sum_cos += std::cos(theta);
    ++r.n;
}

void doppler_number(DfReadings& r, const std::string& token) {
    const std::string t = trim(token);
    if (t.empty() || t[0] < '0' || t[0] > '9') return;
    const double v = val(t);
    if (v >= 361) return;
    add_reading(r, kNorth - v / kDegree);
}

bool gps_configured(const Settings& s) {
    return s.gps_on_sensor != 0 || s.gps_via_tnc != 0 || s.hsp != 0;
}

}  // namespace

DfReadings vanex_readings(std::string_view bytes) {
    DfReadings r;
    for (const char ch : bytes) {
        const int code = static_cast<unsigned char>(ch);
        if (code >= 64 && code <= 79)
            add_reading(r, kNorth - (code - 64) * kStep);
        else if (code >= 96 && code <= 111)
            add_reading(r, kNorth - (112 - code) * kStep);
    }
    return r;
}

DfReadings doppler_readings(std::string& tail, std::string_view bytes) {
    DfReadings r;
    for (const char ch : bytes) {
        if (ch == ',' || ch == '\r' || ch == '\n') {
            doppler_number(r, tail);
            tail.clear();
        } else if (length(tail) < kDopplerNumberLimit) {
            tail += ch;
        }
    }
    return r;
}

std::string combine_readings(const DfReadings& r, int hits, bool relative, double own_course) {
    if (r.n <= 0) return "none";
    const double s = r.sum_sin, c = r.sum_cos;
    double bearing;
    if (c > 0) {
        bearing = 90 - std::atan(s / c) * kDegree;
    } else if (c < 0) {
        bearing = 270 - std::atan(s / c) * kDegree;
    } else {
        // Cosines that sum to exactly 0: the readings point east or west on average (or cancel).
        bearing = s > 0 ? 360 : s < 0 ? 180 : 0;
    }
    // The units' constants (1.57068, 57.3) leave a reading of 270 about a hundredth of a degree
    // short; rounding down must not turn it into 269.
    long b = static_cast<long>(std::floor(bearing + kBearingSlack));
    if (relative) {
        b += static_cast<long>(std::floor(own_course));
        if (b > 360) b -= 360;
    }
    b = std::clamp(b, 0L, 999L);
    // All readings agreeing give exactly 8 in exact arithmetic; the sums may miss it by a hair.
    const double q = (s * s + c * c) / (static_cast<double>(r.n) * r.n) * 8 + 1e-9;
    const int quality = std::clamp(static_cast<int>(std::floor(q)), 0, 8);
    return zero_pad(b, 3) + "/" + std::to_string(std::clamp(hits, 0, 8)) + "0" +
           std::to_string(quality);
}

void read_df_bearing(Station& st, Platform& pf, double elapsed_seconds) {
    StationTables& t = st.tables;
    const Settings& set = st.settings;
    std::string& buffer = t.pending.record;
    buffer = pad(t.stations[0], kStationRecord);

    while (sensor_waiting(st) >= kFloodLevel) {
        if (sensor_read(st, kFloodTrim).empty()) break;
    }
    if (sensor_waiting(st) < kShortRead) plain_pause(st, pf, 1);
    const std::string bytes = sensor_read(st, std::min(sensor_waiting(st), kReadLimit));

    const bool doppler = set.df_unit == 99;
    const double refresh = std::max(static_cast<double>(set.refresh_period), 1.0);
    DfReadings r;
    int hits;
    std::string source;
    if (doppler) {
        r = doppler_readings(st.df.doppler_tail, bytes);
        hits = static_cast<int>(std::floor(4 * r.n / refresh));
        source = "/DSInc DF";
    } else {
        r = vanex_readings(bytes);
        hits = static_cast<int>(std::floor(r.n / refresh));
        source = "/VANEX DF";
    }
    const std::string text =
        combine_readings(r, std::min(hits, 8), gps_configured(set), val(mid(buffer, 45, 3)));
    if (text == "none") return;

    set_mid(buffer, 44, "\\");
    set_mid(buffer, 52, "/" + text + source);
    Screen& sc = pf.screen;
    sc.print_at(1, 17, space(34), set.fg_colour);
    sc.print_at(1, 17, " DF Bearing/Hits-Quality = " + text, set.fg_colour);
    sc.box(132, sc.row_top(1), 402, sc.row_bottom(1), kDfFrameColour);
    if (elapsed_seconds > set.gps_tx_period)
        st.transmit.next_position_time = static_cast<float>(pf.clock.now() - 1);
}

void expire_beam_heading(Station& st, Platform& pf) {
    DfState& df = st.df;
    if (!df.beam_temporary) return;
    if (std::fabs(pf.clock.now() - df.beam_cancel_time) <= kBeamLife) return;
    std::string& own = st.tables.stations[0];
    own = pad(own, kStationRecord);
    set_mid(own, 45, "Beam heading canceled after 3 hours");
    df.beam_temporary = false;
    df.beam_cancel_time = 0;
}

}  // namespace qeva
