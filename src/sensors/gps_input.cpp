#include "sensors/gps_input.h"

#include <algorithm>
#include <cmath>

#include "core/station.h"
#include "core/station_ops.h"
#include "core/status_field.h"
#include "platform/gpsd_port.h"
#include "platform/platform.h"
#include "sensors/nmea_input.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kPendingSeconds = 2.3;  // a GGA waits this long for its VTG
constexpr double kBurstSeconds = 3;      // one poll reads for at most this long
constexpr int kLowWater = 40;            // fewer bytes than this are no burst
constexpr int kStale = 500;              // more than this waiting is trimmed first
constexpr int kTrimStep = 250;
constexpr int kReadChunk = 128;
// No sentence is this long: bytes without a line end beyond it are noise and are dropped.
constexpr int kMaxLine = 512;

// Drops n of the oldest bytes: those already read, then those waiting on the port.
void discard(Station& st, int n) {
    SensorState& s = st.sensors;
    const int from_buffer = std::min(n, length(s.line_buffer) - static_cast<int>(s.line_start));
    s.line_start += static_cast<size_t>(from_buffer);
    if (n > from_buffer) sensor_read(st, n - from_buffer);
}

}  // namespace

bool gps_input_enabled(const Station& st) {
    const Settings& s = st.settings;
    return !st.sensors.input_off && (s.gps_on_sensor != 0 || s.gps_via_tnc != 0);
}

int sensor_bytes_waiting(Station& st) {
    return sensor_waiting(st) + length(st.sensors.line_buffer) -
           static_cast<int>(st.sensors.line_start);
}

bool read_sensor_line(Station& st, std::string& line) {
    std::string& b = st.sensors.line_buffer;
    size_t& start = st.sensors.line_start;
    // Every byte is looked at once: a line is taken by moving the start past it, and the bytes
    // before the start are dropped only when more are read.
    size_t searched = start;  // bytes before this are known to hold no line end
    for (;;) {
        const char* p = b.data();
        const char* end = std::find_if(p + searched, p + b.size(),
                                       [](char c) { return c == '\r' || c == '\n'; });
        if (end != p + b.size()) {
            const size_t at = static_cast<size_t>(end - p);
            line.assign(b, start, at - start);
            start = at + 1;
            return true;
        }
        b.erase(0, start);
        start = 0;
        searched = b.size();
        if (length(b) > kMaxLine) b.clear(), searched = 0;
        const int n = std::min(sensor_waiting(st), kReadChunk);
        if (n <= 0) return false;
        const std::string more = sensor_read(st, n);
        if (more.empty()) return false;
        b += more;
    }
}

void store_report_for(Station& st, Platform& pf, int index, const std::string& report, StoreReport store) {
    StationTables& t = st.tables;
    const int count = static_cast<int>(t.count);
    if (index < 0 || index > count || index >= kStationSlots ||
        left_view(t.stations[index], 10) != left_view(report, 10)) {
        index = find_station(st, left_view(report, 10));
        if (index < 0) return;
    }
    t.current = static_cast<float>(index);
    store(st, pf, report);
}

void flush_pending_report(Station& st, Platform& pf, StoreReport store) {
    SensorState& s = st.sensors;
    if (s.pending_time == 0) return;
    if (seconds_since(pf.clock.now(), s.pending_time) <= kPendingSeconds) return;
    const int index = static_cast<int>(st.tables.pending_own);
    s.pending_time = 0;
    s.position_taken = false;
    st.tables.pending_own = -1;
    if (index > -1) store_report_for(st, pf, index, s.pending_report, store);
}

void gps_poll(Station& st, Platform& pf, StoreReport store) {
    const Settings& set = st.settings;
    SensorState& s = st.sensors;
    StationTables& t = st.tables;
    if (set.gps_on_sensor == 0 || !gps_input_enabled(st) || set.no_gps) return;
    if (sensor_bytes_waiting(st) <= kLowWater) return;
    const double start = pf.clock.now();
    if (!(std::fabs(start - s.last_fix) > set.refresh_period)) return;

    show_in_status_field(st, pf, " Getting NMEA fix... ", 10);
    while (sensor_bytes_waiting(st) > kStale) discard(st, kTrimStep);
    s.position_taken = false;
    s.complete_fix = false;
    std::string line;
    const std::string own_key = left(t.stations[0], 10);
    while (!s.complete_fix && std::fabs(pf.clock.now() - start) <= kBurstSeconds &&
           sensor_bytes_waiting(st) >= kLowWater) {
        if (!read_sensor_line(st, line)) break;
        // Noise or a lost line end before a sentence: the sentence starts at its "$".
        const size_t dollar = line.rfind('$');
        if (dollar == std::string::npos) continue;
        if (dollar > 0) line.erase(0, dollar);
        t.current = 0;
        t.pending.store = false;
        decode_nmea_sentence(st, pf, line, 0, own_key, t.pending.record);
        if (t.pending.store) {
            t.pending.store = false;
            store_report_for(st, pf, 0, t.pending.record, store);
        }
    }
}

void clear_fix_taken(Station& st) { st.sensors.position_taken = false; }

void gps_sensor_send(Station& st, Platform& pf, std::string_view bytes, SendAs as) {
    if (dynamic_cast<const GpsdPort*>(st.tnc.sensor_port.get())) {
        if (!st.sensors.gpsd_noted) show_in_status_field(st, pf, " SENSOR PORT IS GPSD", 10);
        st.sensors.gpsd_noted = true;
        return;
    }
    sensor_send(st, pf, bytes, as);
}

}  // namespace qeva
