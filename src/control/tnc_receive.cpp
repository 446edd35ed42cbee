#include "control/tnc_receive.h"

#include <utility>

#include "control/terminal_exit.h"

#include "core/station.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "control/receive_pipeline.h"
#include "decode/compressed_report.h"
#include "decode/destination_report.h"
#include "decode/later_forms.h"
#include "decode/text_mode.h"
#include "decode/mail_list_test.h"
#include "platform/platform.h"
#include "sensors/arnav_receiver.h"
#include "sensors/tnc_port_sentences.h"
#include "tnc/hsp_switch.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_reply.h"
#include "tnc/tnc_terminal.h"
#include "util/text.h"

namespace qeva {

namespace {

// Handle line up to the decoders, with its early ends; returns a second line to handle.
std::string handle_line_steps(Station& st, Platform& pf, std::string line);

// The header parse of a line, and of the line inside "}" traffic: the inner line is decoded as
// it is, its source the station. A destination-encoded report comes in whatever its destination
// (the destination carries its latitude), and so does the inner line of accepted traffic.
void parse_headers(Station& st, Platform& pf, PacketLine& p) {
    constexpr int kMaxLayers = 4;
    for (int layer = 0;; ++layer) {
        const bool outer_accepted = layer > 0;
        header_parse(st, pf, p);
        const bool destination_only = p.accept == 0 && st.tnc.disposition == "To?";
        if (destination_only && (outer_accepted || is_destination_report(p.line, p.src_end, p.colon))) {
            p.accept = 1;
            st.tnc.disposition = "QEV";
        }
        if (p.accept == 0 || layer == kMaxLayers) return;
        std::string inner = third_party_line(p.line, p.colon);
        if (inner.empty()) return;
        p = PacketLine{};
        p.line = std::move(inner);
    }
}

// A port that never stops talking must not keep the loop from the keyboard for ever.
constexpr int kMaxLinesPerReceive = 500;

// Steps 2 to 4 of the receive loop for one line: view ring, handling, store steps. Returns a
// second line the line's handling produced.
std::string receive_one(Station& st, Platform& pf, std::string line) {
    put_in_view_ring(st, line);
    clear_displaced_report(st);
    ++st.tnc.packet_counter;

    std::string second = handle_line(st, pf, std::move(line));
    const int kept = static_cast<int>(st.tables.current);

    store_displaced_report(st, pf, store);
    if (st.tables.pending.nmea_update) store_merged_gps_report(st, pf, store);
    if (st.tables.pending.store && kept > -1) {
        st.tables.current = static_cast<float>(kept);
        store(st, pf, st.tables.pending.record);
    }
    return second;
}

// Lines that came in with an earlier read wait in the receive buffer: they are handled now, not
// when the next bytes happen to arrive.
bool more_to_read(Station& st) {
    return !st.tnc.held_lines.empty() || tnc_waiting(st) > 0 ||
           st.tnc.receive_buffer.find('\r') != std::string::npos;
}

}  // namespace

void tnc_receive(Station& st, Platform& pf) {
    for (int n = 0; n < kMaxLinesPerReceive && more_to_read(st); ++n) {
        StoreRequest& req = st.tables.pending;
        req.store = false;
        req.nmea_update = false;
        st.decode.heard_update = false;
        st.tnc.disposition = "Hrd:";
        // Packets held by a command exchange came before anything still to be read.
        std::string line = st.tnc.held_lines.empty() ? read_tnc_line(st, pf, 1)
                                                     : take_held_line(st.tnc);
        st.loop.last_tnc_data = pf.clock.now();

        std::string second = receive_one(st, pf, std::move(line));
        if (!second.empty()) {
            req.store = false;
            req.nmea_update = false;
            receive_one(st, pf, std::move(second));
        }
    }
}

std::string handle_line(Station& st, Platform& pf, std::string line) {
    std::string second = handle_line_steps(st, pf, std::move(line));
    show_view_result(st, pf);
    return second;
}

namespace {

std::string handle_line_steps(Station& st, Platform& pf, std::string line) {
    std::string second;
    st.loop.activity = "In DoRcvPkt";
    st.tnc.disposition = "Hrd:";

    if (left_view(line, 4) == "cmd:" || left_view(line, 4) == "pms:") line = mid(line, 5);
    if (st.screen_name == "VIEW") view_scroll_line(st, pf, line);
    if (length(line) > 12 && (tnc_modem_control(st) & kModemDtr)) show_traffic_line(st, pf, 6, line);

    if (left_view(line, 7) == "*** CON") {
        if (tnc_terminal(st, pf, "T", line)) terminal_left(st, pf);
        return second;
    }
    if (length(line) > 128) {
        st.tnc.disposition = "Long";
        return second;
    }
    if (mid_view(line, 46, 2) == "Z " && mail_list_line_test(st, pf, line)) return second;
    if (tnc_port_sentence(st, pf, line, second)) return second;
    if (left_view(line, 7) == "QEVA DE") line = convert_text_mode_line(line);

    PacketLine p;
    p.line = std::move(line);
    parse_headers(st, pf, p);
    if (p.accept == 0) return second;

    st.tables.current = static_cast<float>(find_station(st, p.call_key));
    if (st.tables.current < 0) p.missing_key = p.call_key, p.missing_adds = st.tables.adds;
    if (at(p.line, p.colon + 1) == 2 && st.settings.arnav != 0) second = arnav_decode(st, pf, p);
    if (p.accept == 99) {
        char symbol = '.';
        if (st.tables.current > 0) {
            const int h = find_heard(st, p.call_key);
            symbol = default_symbol(p.call_key, st.settings.ssid_symbols,
                                    h >= 0 ? &std::as_const(st.tables).heard[h] : nullptr);
        }
        decode_compressed_report(p, mid(p.line, p.src_end + 2, 6), st.tables.own_stamp, symbol);
    }
    LaterForm later = rewrite_later_form(p.line, p.colon, p.src_end, st.tables.own_stamp);
    if (later.rewritten) p.line = std::move(later.line);
    p.any_table = later.any_table;
    decode_information_field(st, pf, p);

    if (length(p.line) > 12) show_traffic_line(st, pf, 2, st.tnc.disposition);
    st.loop.activity = "Finished RcvPkt";
    return second;
}

}  // namespace

}  // namespace qeva
