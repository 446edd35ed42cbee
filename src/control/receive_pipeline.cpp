#include "control/receive_pipeline.h"

#include <utility>

#include "core/beacon_log_append.h"
#include "core/degrees.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "decode/dx_cluster.h"
#include "decode/heard_update.h"
#include "decode/messages.h"
#include "decode/object_report.h"
#include "decode/position_report.h"
#include "decode/raw_gga.h"
#include "decode/symbol_table_packet.h"
#include "decode/weather.h"
#include "platform/platform.h"
#include "screens/latest_list.h"
#include "screens/telemetry.h"
#include "sensors/nmea_input.h"
#include "sensors/weather_line.h"
#include "tnc/heard_bookkeeping.h"
#include "tnc/traffic_line.h"
#include "transmit/morse.h"
#include "transmit/queries.h"
#include "util/text.h"

namespace qeva {

namespace {

// "Ping! " sounds at most once in 15 seconds; true when it sounded and decoding stops.
bool ping_alert(Station& st, Platform& pf) {
    auto& ds = st.decode;
    double now = pf.clock.now();
    // The clock going back means midnight passed, which is more than 15 seconds too.
    bool due = !ds.pinged || now - ds.last_ping > 15 || now < ds.last_ping;
    if (!due || st.settings.quiet != 0) return false;
    ds.pinged = true;
    ds.last_ping = now;
    pf.speaker.sound(1000, 0.5);
    pf.speaker.sound(2500, 0.5);
    pf.speaker.sound(1500, 0.5);
    pf.speaker.sound(3000, 1);
    return true;
}

// Raises the store request for the record in the store buffer (adding the station when it is
// new) and keeps the heard entry's time fresh when its text is unchanged.
void request_store(Station& st, Platform& pf, const PacketLine& p, const std::string& stamp,
                   int comment_start, bool alarm) {
    auto& ds = st.decode;
    auto& t = st.tables;
    ds.heard_update = false;
    // The entry found for this packet still stands unless something moved the table since.
    int i = static_cast<int>(t.current);
    const auto& stations = std::as_const(t).stations;
    bool still_current = i >= 0 && i < kStationSlots && left_view(stations[i], 10) == p.call_key &&
                         at(stations[i], 10) == ' ';
    // A call that was missing when the line came in is still missing if nothing was added.
    const bool still_missing = t.current < 0 && !p.missing_key.empty() &&
                               p.missing_key == p.call_key && p.missing_adds == t.adds;
    if (!still_current && !still_missing) find_station(st, p.call_key);
    // No position, no station: such a report is text only, as one that failed the checks; and a
    // new station that the range filter turns away leaves no entry behind.
    const std::string& record = t.pending.record;
    if (!record_position_usable(record) ||
        (t.current < 0 && outside_range(st.settings, st.maps, record))) {
        ds.heard_update = true;
        return;
    }
    st.tnc.disposition = "Pos:";
    t.pending.store = true;

    std::string& comment_text = ds.comment_text;
    comment_text.assign(stamp);
    comment_text += mid_view(p.line, comment_start);
    int comment_length = length(p.line) - comment_start + 1;
    if (comment_length < 0) comment_length = 0;

    if (t.current < 0) add_station(st, p.call_key);
    if (alarm) t.alarm = t.current;
    if (t.current == 0) show_weather_line(st, pf, 0);

    int h = static_cast<int>(t.heard_current);
    if (h > 0 && h < kHeardSlots) {
        const std::string_view heard = rtrim_view(std::as_const(t).heard[h]);
        if (right_view(heard, 3) == "NEW") {
            ds.latest_text = comment_text;
            ds.heard_update = true;
        }
        if (right_view(heard, comment_length) == right_view(comment_text, comment_length)) {
            set_mid(t.heard[h], 11, left_view(t.receipt_time, 6));
        }
    }
}

void position_report(Station& st, Platform& pf, PacketLine& p) {
    auto& ds = st.decode;
    st.tnc.disposition = "QEV:";
    ds.latest_text.assign(mid_view(p.line, p.colon + 1));
    ds.same_text = false;
    ds.heard_update = true;

    // The record is written straight into the store buffer.
    std::string& record = st.tables.pending.record;
    const PositionReport r = parse_position_report(p, st.tables.receipt_time, record);
    if (r.grid) {
        if (r.grid_ok && st.settings.morse_announce) send_morse(st, pf, r.morse);
        st.loop.activity = r.grid_ok ? "Finished parseGdSq" : "In parseGdSq";
    }
    if (!r.found) return;
    const bool alarm = r.weather && weather_alarm_test(st.settings, st.maps, record) == 12;
    request_store(st, pf, p, r.stamp, r.comment_start, alarm);
    // A "=" report places its station and its text goes to the heard list as it always did.
    if (r.equals) {
        ds.latest_text.assign(mid_view(p.line, p.colon + 1));
        ds.heard_update = true;
    }
}

// The heard entry takes the latest text; a text it did not hold yet is logged, announced and
// sounded, and shown where the latest packets are listed.
void heard_table_update(Station& st, Platform& pf, const PacketLine& p,
                        const std::string& heard_key, int received_length) {
    auto& ds = st.decode;
    auto& t = st.tables;
    int h = static_cast<int>(t.heard_current);
    if (h <= 0 || h >= kHeardSlots || !ds.heard_update) return;
    if (same_heard_text(std::as_const(t).heard[h], ds.latest_text, received_length, p.colon)) ds.same_text = true;

    st.tnc.disposition = "BCN:";
    write_heard_text(t.heard[h], heard_key, t.receipt_time, ds.latest_text);

    const auto& s = st.settings;
    if ((!s.other_packets() || s.grid_square) && s.dx_cluster == 0 && !ds.same_text) {
        append_beacon_log(st, t.heard[h]);
        if (s.morse_announce) {
            show_traffic_line(st, pf, 6, t.heard[h]);
            send_morse(st, pf, "de " + left(t.heard[h], 9) + rtrim(mid(t.heard[h], 25)));
        }
        st.tnc.disposition = "New:";
        if (s.quiet == 0) pf.speaker.sound(1200, 3);
    }
    if (!ds.same_text) show_heard_activity(st, pf, h);
    if (mid_view(std::as_const(t).heard[h], 18, 2) == "T#" && st.screen_name == "TLM") telemetry_page(st, pf, false);
}

}  // namespace

void decode_information_field(Station& st, Platform& pf, PacketLine& p) {
    auto info = [&](int n) { return at(p.line, p.colon + n); };
    const int received_length = length(p.line);
    const std::string source_key = p.call_key;
    StationTables& t = st.tables;

    // A compressed report has already been unpacked by the line handler.
    if (ucase_equals(mid_view(p.line, p.colon + 1, 6), "?QEVA?")) {
        respond_to_query(st, pf, p.line, p.colon);
        return;
    }
    if (mid_view(p.line, p.colon + 1, 4) == "?WX?") {
        weather_query(st, pf);
        return;
    }
    if (std::string symbols = symbol_table_packet(p); !symbols.empty()) st.settings.ssid_symbols = std::move(symbols);
    if (mid_view(p.line, p.colon + 1, 6) == "Ping! " && ping_alert(st, pf)) return;
    if ((info(1) == '*' && received_length - p.colon == 14) || info(1) == '#') {
        st.tnc.disposition = "WX: ";
        const int i = find_station(st, p.call_key);
        std::string rec = i >= 1 ? received_raw_record(p, std::as_const(t).stations[i], t.receipt_time, t.own_stamp) : "";
        if (!rec.empty()) {
            t.pending.record = std::move(rec);
            t.pending.store = true;
        }
        return;
    }
    if (left_view(source_key, 6) == "SATFAC") st.loop.satfac_time = pf.clock.now();

    const bool kill = info(10) == '_';
    if (kill) set_mid(p.line, p.colon + 10, "-");
    if (!kill || find_heard(st, source_key) >= 0) {
        heard_bookkeeping(st, source_key, p.line, p.colon, p.src_end);
    }

    if (left_view(p.dest2, 2) == "ID" && t.heard_current >= 0 &&
        right_view(rtrim_view(std::as_const(t).heard[static_cast<int>(t.heard_current)]), 3) != "NEW") {
        st.tnc.disposition = "ID: ";
        return;
    }
    // A 3-character spotter's "DX de QQ1:" puts its ":" where a message has one.
    const bool spot = st.settings.dx_cluster != 0 && mid_view(p.line, p.colon + 1, 6) == "DX de ";
    if (info(10) == ':' && !spot) {
        st.tnc.disposition = decode_message(st, pf, p);
        return;
    }
    if (info(10) == '*' || kill) {
        const bool rewritten = rewrite_object_report(p);
        if (rewritten) find_station(st, p.call_key);
        if (rewritten && kill && t.current < 0) {
            st.tnc.disposition = "Kld:";
            return;
        }
    }
    if (info(7) == ',' || info(7) == '.') raw_gga_body(p);
    if (info(1) == '$') {
        decode_nmea_sentence(st, pf, p.line, p.colon, p.call_key, t.pending.record);
        return;
    }
    position_report(st, pf, p);
    if (st.settings.dx_cluster != 0) {
        ClusterLine c = decode_cluster_line(st, pf, p);
        if (c.heard_update_off) st.decode.heard_update = false;
        if (c.disposition != nullptr) st.tnc.disposition = c.disposition;
        if (c.store) {
            t.pending.record = std::move(c.record);
            t.pending.store = true;
        }
    }
    heard_table_update(st, pf, p, source_key, received_length);
}

}  // namespace qeva
