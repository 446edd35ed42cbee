#include "tnc/header_parse.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_hooks.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr std::array<std::string_view, 13> kNetworkDestinations = {
    "QE", "BE", "MA", "ID", "CQ", "DF", "SK", "QS", "GP", "WX", "SP", "TE", "DR"};

// Every network destination is two characters: compared as a pair, on every line.
bool is_network_destination(std::string_view dest2) {
    if (length(dest2) != 2) return false;
    for (std::string_view d : kNetworkDestinations)
        if (d[0] == dest2[0] && d[1] == dest2[1]) return true;
    return false;
}

// A call sign or path element holds letters, digits and "-", and "*" marks a digipeater that
// repeated the frame. Any other byte in a header (a control character, 127 and above) is no
// call: a station that sent one would see it come back in our acknowledgements and answers,
// which a text-mode TNC may take for its command characters.
bool is_call_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '*';
}

bool all_call_bytes(std::string_view text) {
    for (char c : text)
        if (!is_call_byte(c)) return false;
    return true;
}

// The destination and digipeaters between the source's ">" and the colon: elements separated
// by ",", and by ">" too in the AEA monitor's form.
bool path_is_calls(std::string_view path, bool aea) {
    for (char c : path)
        if (!is_call_byte(c) && c != ',' && !(aea && c == '>')) return false;
    return true;
}

void congratulate(Station& st, Platform& pf) {
    const int row = st.loop.screen_rows - 2;
    pf.screen.print_at(row, 1,
                       " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!   EVERYONE ELSE SHOULD SEE "
                       "YOU TOO! ",
                       st.settings.fg_colour);
    frame_row(st, pf, row, 13);
    for (int i = 0; i < 5; ++i) {
        pf.speaker.sound(800, 3);
        pf.speaker.sound(1600, 3);
    }
    own_packet_digipeated(st, pf);
}

}  // namespace

void header_parse(Station& st, Platform& pf, PacketLine& p) {
    const std::string& line = p.line;
    p.accept = 0;
    st.tnc.disposition = "To?";

    int s = instr(4, line, ">") - 1;
    p.src_end = s;
    if (s < 3 || s > 9) {
        st.tnc.disposition = "No>:";
        return;
    }
    std::string_view call = left_view(line, s);
    if (!all_call_bytes(call)) {
        st.tnc.disposition = "Hdr?";
        return;
    }
    if (right_view(call, 1) == "*") call = left_view(call, length(call) - 1);
    p.call_key.assign(call);
    p.call_key.resize(10, ' ');

    if (p.call_key == left_view(std::as_const(st.tables).stations[0], 10) && st.mode == 0) {
        st.tnc.disposition = "My:";
        st.tnc.own_digipeat_time = pf.clock.now();
        if (st.settings.grid_square) congratulate(st, pf);
        return;
    }

    const int c = instr(7, line, ":");
    p.colon = c;
    if (c < 7 || c > length(line) - 3 ||
        !path_is_calls(mid_view(line, s + 2, c - s - 2), st.settings.aea != 0)) {
        st.tnc.disposition = "Hdr?";
        return;
    }

    if (st.settings.aea != 0) {
        // The AEA monitor lists the digipeaters with ">" too: the destination follows the last.
        for (int g = instr(s + 1 + 5, line, ">"); g > 0 && g <= c;
             g = instr(s + 1 + 5, line, ">"))
            s = g - 1;
        p.src_end = s;
    }

    p.dest2.assign(mid_view(line, s + 2, 2));
    if (mid_view(line, s + 2, 4) == "DGPS") {
        relay_dgps(st, pf, line, c);
        if (at(line, c + 20) == '.') p.accept = 1;
    }
    if (is_network_destination(p.dest2)) p.accept = 1;
    if (st.settings.special_event)
        p.accept = (mid_view(line, s + 2, 4) == "SPCL" || ucase_equals(mid_view(line, c + 10, 4), ":ACK")) ? 1 : 0;
    if (st.settings.other_packets()) p.accept = 1;
    if (at(line, c + 1) == 28 && (length(line) - c == 7 || at(line, c + 8) == '*')) p.accept = 99;
    if (p.accept != 0) st.tnc.disposition = "QEV";
}

}  // namespace qeva
