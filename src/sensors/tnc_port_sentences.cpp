/*
 * Sorts out navigation data arriving on the TNC port before it is handled as an ordinary line. A
 * taken sentence goes to the NMEA or ARNAV decoder under the call key of a table entry. Reports
 * left waiting in the sensor state are stored by separate calls, and storing the merged one clears
 * the pending time that holds back further "$" sentences.
 */
#include "sensors/tnc_port_sentences.h"

#include "core/station.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "sensors/arnav_receiver.h"
#include "sensors/gps_input.h"
#include "sensors/nmea_input.h"
#include "tnc/tnc_hooks.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

// "$GPVTG," of any talker: "$GNVTG," from a multi-constellation receiver too.
bool is_vtg(const std::string& line) {
    return at(line, 1) == '$' && mid_view(line, 4, 4) == "VTG,";
}

}  // namespace

bool tnc_port_sentence(Station& st, Platform& pf, const std::string& line) {
    StationTables& t = st.tables;
    SensorState& s = st.sensors;
    if (gps_input_enabled(st) && st.settings.gps_via_tnc != 0) {
        if (at(line, 1) == '$' && at(line, 7) == ',' && s.pending_time == 0) {
            t.current = 0;
            s.position_taken = false;
            s.complete_fix = false;
            decode_nmea_sentence(st, pf, line, 0, left(t.stations[0], 10), t.pending.record);
            return true;
        }
        if (at(line, 1) == 2) {
            PacketLine p;
            // The ARNAV line gets a packet header made from entry 0. For "QQ9OWN" it is
            // "QQ9OWN>QEVA:", so colon is 12 and src_end 6; colon must be taken before the line is
            // appended.
            p.line = rtrim(left(t.stations[0], 9)) + ">QEVA:";
            p.colon = length(p.line);
            p.line += line;
            p.call_key = left(t.stations[0], 10);
            p.src_end = instr(p.line, ">") - 1;
            arnav_decode(st, pf, p);
            return true;
        }
    }
    const int pending = static_cast<int>(t.pending_own);
    // A VTG carries no station name, so it is credited to the entry whose report is pending; with
    // none pending the line is left to the caller.
    if (is_vtg(line) && pending > -1 && pending < kStationSlots) {
        st.tnc.disposition = "LN2:";
        t.current = static_cast<float>(pending);
        decode_nmea_sentence(st, pf, line, 0, left(t.stations[pending], 10), t.pending.record);
        return true;
    }
    return false;
}

void relay_dgps(Station& st, Platform& pf, const std::string& line, int colon) {
    show_in_status_field(st, pf, " DGPS ACTIVE ON FREQ", 11);
    if (st.settings.dgps != 0 && st.settings.gps_on_sensor != 0)
        gps_sensor_send(st, pf, mid(line, colon + 1), SendAs::Bytes);
}

void clear_displaced_report(Station& st) { st.sensors.displaced_index = -1; }

void store_displaced_report(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    if (s.displaced_index < 0) return;
    const int index = s.displaced_index;
    // Cleared before the store, so one report is not stored twice.
    s.displaced_index = -1;
    store_report_for(st, pf, index, s.displaced_report);
}

void store_merged_gps_report(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    StationTables& t = st.tables;
    const int index = static_cast<int>(t.pending_own);
    // These resets happen even when no index is pending.
    t.pending_own = -1;
    s.position_taken = false;
    s.pending_time = 0;
    if (index > -1) store_report_for(st, pf, index, s.pending_report);
}

}  // namespace qeva
