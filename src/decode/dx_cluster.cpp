/*
 * Turns lines from a DX cluster into mail, log entries and station records. Each line is first
 * offered to the mail-list test and the talk-line store, then sorted by its first six characters.
 * A "User" line leaves a call in the shared DX state for the location answer that follows it,
 * while a new DX spot goes through the band filter, the screen, a position search and the log. The
 * station record is built here but handed back in the result, with store set, for the caller to
 * act on.
 */
#include "decode/dx_cluster.h"

#include "core/beacon_log_append.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "decode/grid_square.h"
#include "decode/mail_list_test.h"
#include "decode/mail_ring.h"
#include "decode/prefix_lookup.h"
#include "platform/platform.h"
#include "transmit/morse.h"
#include "util/text.h"

namespace qeva {

namespace {

// Talk line "QQ1AB de QQ2CD:  hello": stored in the mail ring as a message from the sender.
void store_talk_line(Station& st, Platform& pf, const PacketLine& p, const std::string& info) {
    // In "QQ1AB de QQ2CD:  hello" de is 6 and colon 15, so the addressee is columns 1-5 and the
    // sender columns 10-14. The limits admit an addressee of 4 to 9 characters and a sender of at
    // most 7.
    const int de = instr(info, " de ");
    if (de < 5 || de > 10) return;
    const int colon = instr(13, info, ": ");
    if (colon == 0 || colon >= de + 12) return;
    const std::string addressee = left(info, de - 1);
    const std::string sender = pad(mid(info, de + 4, colon - de - 4), 10);
    std::string line = p.line;
    while (!line.empty() && line.back() == '\a') line.pop_back();
    // The mail ring takes a message's text from information column 10, its ":": the talk
    // line's ": " stands in for it.
    store_mail(st, pf, line, p.colon + colon - 10, sender, addressee);
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "Location:      40 01 N 105 15 W" for the user named by the last "User  " line.
std::string location_answer(std::string_view info) {
    // In the line above b1 is 21, the blank before "N", and the longitude is counted from it:
    // degrees from column 24, minutes from 28. b2 is then 30, the blank before "W".
    const int b1 = instr(19, info, " ");
    if (b1 == 0) return "";
    const char ns = at(info, b1 + 1);
    const int b2 = instr(b1 + 7, info, " ");
    const char ew = b2 > 0 ? at(info, b2 + 1) : '\0';
    const std::string lat_deg = mid(info, 16, 2), lat_min = mid(info, 19, 2);
    const std::string lon_deg = mid(info, b1 + 3, 3), lon_min = mid(info, b1 + 7, 2);
    if (!all_digits(lat_deg) || !all_digits(lat_min) || !all_digits(lon_deg) ||
        !all_digits(lon_min) || length(lat_deg) != 2 || length(lat_min) != 2 ||
        length(lon_deg) != 3 || length(lon_min) != 2)
        return "";
    if ((ns != 'N' && ns != 'S') || (ew != 'E' && ew != 'W')) return "";
    if (val(lat_deg) > 89 || val(lon_deg) > 179 || val(lat_min) > 59 || val(lon_min) > 59) return "";
    // The answer has whole minutes, so the hundredths stay blank: "/4001.  N/10515.  W".
    return "/" + lat_deg + lat_min + ".  " + ns + "/" + lon_deg + lon_min + ".  " + ew;
}

std::string destination_key(const PacketLine& p) {
    const int start = p.src_end + 2;
    int end = start;
    while (end < p.colon && at(p.line, end) != ',' && at(p.line, end) != ':') ++end;
    return pad(mid(p.line, start, end - start), 10);
}

bool already_logged(const Station& st, std::string_view text) {
    // Slots are counted from 1, and the second limit keeps the loop inside the table. Logged texts
    // are trimmed because the spot compared with them has lost its trailing blanks too.
    const int n = static_cast<int>(st.tables.beacon_log_count);
    for (int i = 1; i <= n && i < kBeaconLogSlots; ++i)
        if (rtrim_view(st.tables.beacon_log[i]) == text) return true;
    return false;
}

void print_spot(Station& st, Platform& pf, const std::string& spot) {
    const int rows = pf.screen.text_rows();
    int row = rows - 2;
    if (st.screen_name == "ALL") {
        // The spot is not in the log yet, so its entry number is the count plus one; it must be
        // printed before it is appended. With 30 entries and an offset of 20 it lands on row 17.
        const int r = static_cast<int>(st.tables.beacon_log_count) + 1 - st.screens.all_offset + 6;
        if (r >= 6 && r <= rows - 2) row = r;
    }
    pf.screen.print_at(row, 1, pad(spot, 80), 15);
    if (row == 23)
        pf.screen.box(0, pf.screen.row_top(23) - 1, 639, pf.screen.row_bottom(rows) , 12);
}

// The frequency as the Morse announcement says it: kHz, or MHz with "R" for the point.
std::string frequency_words(std::string_view spot) {
    const int point = instr(16, spot, ".");
    // The column of the point tells the form: at 23 or 22 the six or five characters before it are
    // kHz, at 20 the text is MHz, so "144.200" becomes "144R200".
    if (point == 23) return mid(spot, 17, 6);
    if (point == 22) return mid(spot, 17, 5);
    if (point == 20) return mid(spot, 17, 3) + "R" + mid(spot, 21, 3);
    return "";
}

// The text the prefix file is searched for: the call area of a US or Canadian call.
std::string prefix_key(const std::string& call) {
    const std::string two = left(call, 2);
    // The area digit is the third character in "VE3ABC", giving "*3", and the second in "K1ABC",
    // giving "#1".
    const char digit = (at(call, 3) >= '0' && at(call, 3) <= '9') ? at(call, 3) : at(call, 2);
    if (two == "VE" || two == "VA") return std::string("*") + digit;
    // "/" sorts just before "0", so these bounds take in a digit or a letter up to G as second
    // character. "KH6" falls outside and is searched for by its own text.
    if ((two > "A9" && two < "AH") || (two > "K/" && two < "KH") || (two > "N/" && two < "NH") ||
        (two > "W/" && two < "WH"))
        return std::string("#") + digit;
    return left(call, 9);
}

// The station entry for key (added when new) becomes current and gets the record to store.
void place(Station& st, ClusterLine& r, const std::string& key, const std::string& stamp,
           const std::string& position, char symbol, const std::string& comment) {
    auto& t = st.tables;
    if (find_station(st, key) < 0) add_station(st, key);
    // The position arrives with a leading "/", which is dropped because the stamp already ends in
    // one.
    r.record = pad_concat(kStationRecord, {key, t.receipt_time, stamp, mid(position, 2),
                                           std::string(1, symbol), comment});
    r.store = true;
}

}  // namespace

ClusterLine decode_cluster_line(Station& st, Platform& pf, PacketLine& p) {
    ClusterLine r;
    const std::string info = mid(p.line, p.colon + 1);
    if (mid(info, 46, 2) == "Z ") mail_list_line_test(st, pf, info);
    store_talk_line(st, pf, p, info);

    const std::string w = left(info, 6);
    DxState& dx = st.dx;
    if (w == "Locati" && dx.location_request != "xxxx") {
        const std::string key = pad(dx.location_request, 10);
        // Cleared before the answer is read, so each request is used up by one location line, even
        // one that can't be parsed.
        dx.location_request = "xxxx";
        const std::string pos = location_answer(info);
        if (!pos.empty()) place(st, r, key, "*DXbase/", pos, '?', " From Cluster Database");
        return r;
    }
    if (w == "User  ") {
        // The call starts in column 16; searching from 17 gives it at least one character before
        // the blank that ends it.
        const int end = instr(17, info, " ");
        std::string user = end > 0 ? mid(info, 16, end - 16) : mid(info, 16);
        user = rtrim(user);
        dx.location_request = user.empty() ? "xxxx" : left(user, 9);
        return r;
    }
    if (w != "DX de " && w != "To ALL" && w != "To LOC" && w != "WX de " && w != "WWV de") return r;

    r.heard_update_off = true;
    // The same cut and trimmed text is compared with the log, printed and appended, which is what
    // lets a repeated spot be recognised.
    const std::string spot = rtrim(left(info, 75));
    const std::string user = destination_key(p);
    if (find_heard(st, user) < 0) {
        add_heard(st, user, true);
        r.disposition = "DX";
    }
    // The other announcement kinds end here, having at most added the destination call to the
    // heard list.
    if (w != "DX de " || already_logged(st, spot)) return r;

    // With the point in column 23, " 14025.0" yields 14, so the number is in MHz. A 28 MHz spot
    // passes both filters, whose ranges overlap from 27 to 29.
    const int band = static_cast<int>(val(mid(spot, 17, 3)));
    const int filter = static_cast<int>(st.settings.dx_band_filter);
    const bool passes = filter == 0 || (filter == 1 && band < 30) || (filter == 2 && band > 26);
    if (!passes) {
        // A filtered spot is still logged, so its repeats stop at the duplicate test above.
        append_beacon_log(st, spot);
        return r;
    }
    if (st.tables.beacon_log_count < kBeaconLogSlots - 2) print_spot(st, pf, spot);

    const std::string key = pad(mid(spot, 27, 10), 10);
    const std::string call = rtrim(key);
    char symbol = ucase(mid(spot, 40, 4)) == "IOTA" ? 'i' : 'c';
    std::string stamp, position;
    // A blank exactly at column 44 means a four-character word at 40, which is tried as a grid
    // square.
    if (symbol != 'i' && instr(40, spot, " ") == 44) {
        PacketLine g;
        // The grid decoder works on a packet line, so the square is wrapped in a minimal one whose
        // information field starts after the colon in column 2.
        g.line = "X:[" + mid(spot, 40, 4) + "] /";
        g.colon = 2;
        g.call_key = key;
        const GridSquare gs = decode_grid_square(g);
        if (gs.ok && st.settings.morse_announce) send_morse(st, pf, gs.morse);
        st.loop.activity = gs.ok ? "Finished parseGdSq" : "In parseGdSq";
        if (gs.ok) {
            stamp = "[" + ucase(mid(spot, 40, 4)) + "] /";
            position = "/" + gs.position;
            symbol = 'q';
        }
    }
    // Reached when there was no grid square or it failed to decode; the position then comes from
    // the call's prefix and the stamp says so.
    if (position.empty() && !call.empty()) {
        position = prefix_lookup(st, pf, prefix_key(ucase(call)));
        stamp = "*ByCall/";
        if (st.settings.morse_announce) {
            std::string words = left(call, 6);
            if (st.settings.morse_freq_announce != 0) words += " AT" + frequency_words(spot);
            send_morse(st, pf, words);
        }
    }
    append_beacon_log(st, spot);
    // A spot with no position makes no station entry: it would sit at 0/0.
    if (!position.empty()) place(st, r, key, stamp, position, symbol, mid(info, 40, 36));
    return r;
}

}  // namespace qeva
