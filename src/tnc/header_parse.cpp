#include "tnc/header_parse.h"

#include <array>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_hooks.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr std::array<const char*, 13> kNetworkDestinations = {
    "QE", "BE", "MA", "ID", "CQ", "DF", "SK", "QS", "GP", "WX", "SP", "TE", "DR"};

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
    if (right_view(call, 1) == "*") call = left_view(call, length(call) - 1);
    p.call_key.assign(call);
    p.call_key.resize(10, ' ');

    if (p.call_key == left_view(st.tables.stations[0], 10) && st.mode == 0) {
        st.tnc.disposition = "My:";
        st.tnc.own_digipeat_time = pf.clock.now();
        if (st.settings.grid_square) congratulate(st, pf);
        return;
    }

    const int c = instr(7, line, ":");
    p.colon = c;
    if (c < 7 || c > length(line) - 3) {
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
    for (const char* d : kNetworkDestinations)
        if (p.dest2 == d) p.accept = 1;
    if (st.settings.special_event)
        p.accept = (mid_view(line, s + 2, 4) == "SPCL" || ucase_equals(mid_view(line, c + 10, 4), ":ACK")) ? 1 : 0;
    if (st.settings.other_packets()) p.accept = 1;
    if (at(line, c + 1) == 28 && (length(line) - c == 7 || at(line, c + 8) == '*')) p.accept = 99;
    if (p.accept != 0) st.tnc.disposition = "QEV";
}

}  // namespace qeva
