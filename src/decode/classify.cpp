/*
 * Routes one received line to a decoder by testing fixed columns of the information field, counted
 * from 1 after the header's colon. Queries, pings that sound and raw records leave before the
 * heard bookkeeping; ID lines, messages, kills and NMEA sentences can leave after it. Whatever
 * remains passes the position parser, the cluster decoder if that mode is on, and last the
 * heard-table update. The order of the tests matters, since an early return keeps the line from
 * all later decoders.
 */
#include "decode/classify.h"

#include <utility>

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
#include "sensors/nmea_input.h"
#include "tnc/heard_bookkeeping.h"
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
    // In quiet mode the time is not recorded and decoding goes on, so the ping text is treated
    // like any other line.
    if (!due || st.settings.quiet != 0) return false;
    ds.pinged = true;
    ds.last_ping = now;
    pf.speaker.sound(1000, 0.5);
    pf.speaker.sound(2500, 0.5);
    pf.speaker.sound(1500, 0.5);
    pf.speaker.sound(3000, 1);
    return true;
}

}  // namespace

void decode_information_field(Station& st, Platform& pf, PacketLine& p) {
    auto info = [&](int n) { return at(p.line, p.colon + n); };
    // Length and source key are taken before any step that is handed p, so the heard-table update
    // at the end gets them as received.
    const int received_length = length(p.line);
    const std::string source_key = p.call_key;

    // A compressed report has already been unpacked by the line handler.
    if (ucase_equals(mid_view(p.line, p.colon + 1, 6), "?QEVA?")) {
        respond_to_query(st, pf, p.line, p.colon);
        return;
    }
    if (mid_view(p.line, p.colon + 1, 4) == "?WX?") {
        weather_query(st, pf);
        return;
    }
    symbol_table_packet(st, p);
    if (mid_view(p.line, p.colon + 1, 6) == "Ping! " && ping_alert(st, pf)) return;
    if ((info(1) == '*' && received_length - p.colon == 14) || info(1) == '#') {
        received_raw_record(st, pf, p);
        return;
    }
    if (left_view(source_key, 6) == "SATFAC") st.loop.satfac_time = pf.clock.now();

    // The "_" is overwritten here, so later steps must test the flag and not the column. A kill
    // from a station not yet heard makes no heard entry.
    const bool kill = info(10) == '_';
    if (kill) set_mid(p.line, p.colon + 10, "-");
    if (!kill || find_heard(st, source_key) >= 0) {
        heard_bookkeeping(st, source_key, p.line, p.colon, p.src_end);
    }

    auto& t = st.tables;
    if (left_view(p.dest2, 2) == "ID" && t.heard_current >= 0 &&
        right_view(rtrim_view(std::as_const(t).heard[static_cast<int>(t.heard_current)]), 3) != "NEW") {
        st.tnc.disposition = "ID: ";
        return;
    }
    // A 3-character spotter's "DX de QQ1:" puts its ":" where a message has one.
    const bool spot = st.settings.dx_cluster != 0 && mid_view(p.line, p.colon + 1, 6) == "DX de ";
    if (info(10) == ':' && !spot) {
        decode_message(st, pf, p);
        return;
    }
    // info() reads p.line afresh on each call, so the tests after this block see the line as the
    // rewrite left it.
    if (info(10) == '*' || kill) {
        if (rewrite_object_report(st, p) && kill && t.current < 0) {
            st.tnc.disposition = "Kld:";
            return;
        }
    }
    if (info(7) == ',' || info(7) == '.') raw_gga_body(p);
    if (info(1) == '$') {
        decode_nmea_sentence(st, pf, p.line, p.colon, p.call_key, t.pending.record);
        return;
    }
    parse_position_report(st, pf, p);
    if (st.settings.dx_cluster != 0) decode_cluster_line(st, pf, p);
    heard_table_update(st, pf, p, source_key, received_length);
}

}  // namespace qeva
