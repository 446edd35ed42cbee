/*
 * Turns a block of ARNAV data lines into one line in the form of a position report. arnav_decode
 * starts from a packet and own_arnav_line from the own receiver's line; both hand over to
 * parse_arnav, which takes a latitude from that first line and reads the rest from the TNC port.
 * arnav_line sorts the lines by their first letter into ArnavFields, from which the report is put
 * together. The longitude is kept in the station's sensor state from one block to the next.
 */
#include "sensors/arnav_receiver.h"

#include "core/station.h"
#include "core/station_ops.h"
#include "core/status_field.h"
#include "platform/platform.h"
#include "tnc/line_reader.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_reply.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kWaitingForLine = 4;
constexpr int kMaxLines = 32;
constexpr double kMaxBlockSeconds = 2;
constexpr int kDiscardChunk = 200;
constexpr int kMaxDiscardChunks = 64;

// Counts input already taken into the receive buffer too; the port's count alone could end a block
// whose last lines are still buffered.
int waiting(Station& st) {
    return tnc_waiting(st) + length(st.tnc.receive_buffer);
}

// The SSID symbol table's character for the "-n" of a call key; "/" without one.
char symbol_for_ssid(const std::string& table, const std::string& call_key) {
    // With "-9" this is the ninth character of the table. A suffix that is not one or two digits,
    // a zero, or a blank in the table gives "/".
    const int dash = instr(call_key, "-");
    if (dash == 0) return '/';
    const std::string digits = rtrim(mid(call_key, dash + 1));
    if (digits.empty() || length(digits) > 2) return '/';
    for (char c : digits)
        if (c < '0' || c > '9') return '/';
    const int n = static_cast<int>(val(digits));
    const char c = n > 0 ? at(table, n) : '\0';
    return c > ' ' ? c : '/';
}

// The symbol of a GPS-made report, with the primary table's "/" made a small aircraft.
char arnav_symbol(Station& st) {
    const StationTables& t = st.tables;
    const int cur = static_cast<int>(t.current);
    char symbol = symbol_for_ssid(st.settings.ssid_symbols,
                                  cur >= 0 && cur < kStationSlots ? left(t.stations[cur], 10) : "");
    const int h = static_cast<int>(t.heard_current);
    // A character in braces in columns 18 to 20 of the heard text takes precedence over the SSID's
    // symbol, and for entry 0 the own record's symbol replaces both.
    if (h > 0 && h < kHeardSlots && at(t.heard[h], 18) == '{' && at(t.heard[h], 20) == '}')
        symbol = at(t.heard[h], 19);
    if (cur == 0) symbol = at(t.stations[0], 44);
    if (symbol == '/' || symbol == '\0') symbol = '\'';
    return symbol;
}

}  // namespace

void arnav_line(ArnavFields& f, const std::string& line) {
    const char kind = at(line, 1);
    if (kind == 'A') {
        f.lat = mid(line, 4, 2) + mid(line, 7, 2) + "." + mid(line, 9, 2) + mid(line, 2, 1);
    } else if (kind == 'B') {
        f.lon = mid(line, 4, 3) + mid(line, 8, 2) + "." + mid(line, 10, 2) + mid(line, 2, 1);
    } else if (kind == 'C') {
        f.course = mid(line, 2, 3);
        // A course with a dash in it is not a usable number, so it is reported as 000.
        if (instr(f.course, "-") > 0) f.course = "000";
    } else if (kind == 'D') {
        f.speed = mid(line, 2, 3);
    } else if (kind == 'W') {
        const std::string lat = mid(line, 10, 2) + mid(line, 13, 2) + "." + mid(line, 15, 2) +
                                mid(line, 8, 1);
        const std::string lon = mid(line, 20, 3) + mid(line, 24, 2) + "." + mid(line, 26, 2) +
                                mid(line, 18, 1);
        // The waypoint's name, columns 2 to 6, stands where a sender's call would, so the line can
        // be handled like a received report.
        f.waypoint = mid(line, 2, 5) + ">QEVA:!" + lat + "/" + lon + "oWayPoint";
    } else if (kind == '@' && at(line, 2) == 'b') {
        // The added zero makes six digits: "@b 01234" gives "/A=001234".
        f.altitude = "/A=0" + mid(line, 4, 5);
    }
}

void parse_arnav(Station& st, Platform& pf, std::string& line, int offset, std::string& waypoint) {
    show_in_status_field(st, pf, " PARSING ARNAV DATA", 11);
    const char symbol = arnav_symbol(st);
    st.loop.activity = "Parsing these ARNAV ID's: ";

    ArnavFields f;
    f.lon = st.sensors.arnav_lon;
    pause(st, pf, 0.2);
    // Character 2 is in column offset+1 and the letter follows it, so each column here is that of
    // arnav_line plus offset+1.
    if (at(line, offset + 2) == 'A') {
        f.lat = mid(line, offset + 5, 2) + mid(line, offset + 8, 2) + "." +
                mid(line, offset + 10, 2) + mid(line, offset + 3, 1);
    }
    // A busy port cannot hold the loop: the block ends after its time or its lines.
    const double start = pf.clock.elapsed();
    for (int n = 0; n < kMaxLines && waiting(st) >= kWaitingForLine &&
                    pf.clock.elapsed() - start < kMaxBlockSeconds;
         ++n) {
        std::string l = read_tnc_line(st, pf, 1);
        if (is_monitored_line(l)) {  // heard in the middle of the block: not ARNAV data
            // Kept for later handling; it still counts towards kMaxLines.
            hold_line(st.tnc, l);
            continue;
        }
        if (at(l, 1) == '\n') l = mid(l, 2);
        st.loop.activity += left(l, 1);
        arnav_line(f, l);
    }
    // Gives late lines of the block time to arrive, so that they are set aside here and not met
    // later as ordinary input.
    pause(st, pf, 0.3);
    set_aside_tnc_input(st, kMaxDiscardChunks, kDiscardChunk);

    st.sensors.arnav_lon = f.lon;
    line = left(line, offset) + st.tables.own_stamp + f.lat + "/" + f.lon + std::string(1, symbol) +
           f.course + "/" + f.speed + f.altitude + "/ARNAV data";
    waypoint = f.waypoint;
}

std::string arnav_decode(Station& st, Platform& pf, PacketLine& p) {
    std::string waypoint;
    parse_arnav(st, pf, p.line, p.colon, waypoint);
    return waypoint;
}

std::string own_arnav_line(Station& st, Platform& pf, const std::string& line, std::string& waypoint) {
    // Makes arnav_symbol take the symbol from the own record.
    st.tables.current = 0;
    std::string text = left(pad(st.tables.stations[0], 9), 9) + ">QEVA:" + line;
    waypoint.clear();
    // Nine characters of call and the six of ">QEVA:" put the colon in column 15, which is the
    // offset.
    parse_arnav(st, pf, text, 15, waypoint);
    return text;
}

}  // namespace qeva
