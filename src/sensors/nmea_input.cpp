#include "sensors/nmea_input.h"

#include <cmath>

#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "core/status_field.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "sensors/nmea_fields.h"
#include "sensors/nmea_log.h"
#include "sensors/position_correction.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kFeetPerMetre = 3.2804;
constexpr double kMergeSeconds = 2.2;   // a VTG this soon after the position joins its report
constexpr double kSettleSeconds = 0.2;  // after a position sentence, for the rest of the burst

// The symbol of the SSID table for the number after "-" in the call key, or "/".
char ssid_symbol_of(const std::string& table, const std::string& key) {
    const int dash = instr(key, "-");
    if (dash == 0) return '/';
    // The key is padded with blanks to ten characters, which must go before the digits are
    // counted.
    const std::string digits = rtrim(mid(key, dash + 1));
    if (digits.empty() || length(digits) > 2) return '/';
    for (int col = 1; col <= length(digits); ++col)
        if (at(digits, col) < '0' || at(digits, col) > '9') return '/';
    const int n = static_cast<int>(val(digits));
    // Table columns count from 1: "-9" takes the ninth character, while "-0" has no column and
    // ends as "/".
    const char c = n > 0 ? at(table, n) : '\0';
    return c > ' ' ? c : '/';
}

char choose_symbol(Station& st, const std::string& key) {
    const StationTables& t = st.tables;
    char symbol = ssid_symbol_of(st.settings.ssid_symbols, key);
    const int h = static_cast<int>(t.heard_current);
    // A symbol in braces in columns 18 to 20 of the heard entry goes before the one from the SSID
    // table.
    if (h > 0 && h < kHeardSlots && at(t.heard[h], 18) == '{' && at(t.heard[h], 20) == '}')
        symbol = at(t.heard[h], 19);
    // Entry 0 keeps the symbol already in its record, whatever the two steps above found.
    if (t.current == 0) symbol = at(t.stations[0], 44);
    return symbol > ' ' ? symbol : '/';
}

// The PC's date, read again when the minute's time texts were rebuilt or the time of day went
// back (midnight or a clock set): reading the date costs more than decoding a sentence.
StampDay stamp_day(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    const double now = pf.clock.now();
    if (s.date_day == 0 || now < s.date_read_at || s.date_minute != st.tables.receipt_time) {
        const DateTime d = dos_date_time(pf.clock.date_text(), "");
        s.date_minute = st.tables.receipt_time;
        s.date_read_at = now;
        s.date_month = d.month;
        s.date_day = d.day;
        s.date_year = d.year;
    }
    StampDay day;
    day.year = s.date_year;
    day.month = s.date_month;
    day.day = s.date_day;
    day.zone = st.settings.time_zone;
    day.zulu = st.settings.pc_zulu != 0;
    return day;
}

// "/A=" and six digits of whole feet, the sign dropped.
std::string altitude_piece(double feet) {
    // 545.4 metres are 1789.13 feet and give "/A=001789", nine characters in all.
    const long whole = static_cast<long>(std::floor(feet));
    return "/A=" + right(zero_pad(whole, 6), 6);
}

// Timesync: the GPS minutes and seconds under the hour that keeps the clock within half an
// hour of where it was, so a clock a few seconds off either side of the hour is not moved by
// an hour.
void sync_clock(Station& st, Platform& pf, const std::string& hhmmss) {
    // Cleared first, so one request sets the clock once and later sentences leave it alone.
    st.sensors.timesync = false;
    const double now = pf.clock.now();
    // The GPS hour is left out because it is UTC, while the PC clock may keep local time.
    const double mmss = val(mid(hhmmss, 3, 2)) * 60 + val(mid(hhmmss, 5, 2));
    const double hour = std::floor(now / 3600);
    double best = 0, best_gap = 1e9;
    // At 10:59:58 with GPS 00:01 past the hour, the candidates are 9:00:01, 10:00:01 and 11:00:01;
    // the last is 3 seconds away and wins.
    for (int dh = -1; dh <= 1; ++dh) {
        const double t = (hour + dh) * 3600 + mmss;
        const double gap = std::fabs(t - now);
        if (gap < best_gap) best = t, best_gap = gap;
    }
    // The nearest hour may lie across midnight: at 00:00:02 with GPS 59:59 the best time is -1,
    // which becomes 86399, or 23:59:59.
    if (best < 0) best += 86400;
    if (best >= 86400) best -= 86400;
    pf.clock.set_time_of_day(best);
    // Makes stamp_day() read the date again, since the new time may fall on another day.
    st.sensors.date_day = 0;
    pf.screen.print_at(1, 17, " * PC now locked to GPS mins *", st.settings.fg_colour);
    beep(st, pf);
}

void show_bad_position(Station& st, Platform& pf, const std::string& shown) {
    // The notice is for table entry 0 only; a bad position from another station is dropped without
    // a word.
    if (st.tables.current != 0) return;
    Screen& sc = pf.screen;
    sc.print_at(1, 17, left(" BAD NMEA L/L: " + shown + "    ", 19), st.settings.fg_colour);
    sc.box(132, sc.row_top(1), 402, sc.row_bottom(1), 12);
}

// What one sentence contributes to the report line.
struct Pieces {
    std::string stamp = "*******/";
    std::string position;
    std::string course_speed;
    std::string fix_note;
    std::string altitude;
    // A report is made only when used is set and error is not. A handler that returns early leaves
    // used false, so the sentence has no further effect on the report line.
    bool used = false;
    bool error = false;
};

struct Sentence {
    // A reference and, below, a view into the same text: a Sentence must not outlive the caller's
    // line.
    const std::string& line;
    int offset;
    std::string_view type;
    int p;  // the "," after the sentence name
};

void walk_lost(Station& st, Platform& pf, const FieldCursor& c) {
    if (!c.lost) return;
    pf.screen.print(" Can't find comma \n", st.settings.fg_colour);
}

TimeField take_time(Station& st, Platform& pf, const Sentence& s, FieldCursor& c) {
    TimeField t = time_field(s.line, c, stamp_day(st, pf));
    if (st.sensors.timesync && !t.time.empty()) sync_clock(st, pf, t.time);
    return t;
}

void gga(Station& st, Platform& pf, const Sentence& s, const std::string& key, Pieces& r) {
    SensorState& ss = st.sensors;
    const bool gga_only = st.ui.gga_only;
    // One position sentence per cycle is enough, so a GGA after an accepted GLL is skipped; in
    // GGA-only mode each one is decoded.
    if (ss.position_taken && !gga_only) return;
    ss.position_taken = true;
    r.used = true;
    pf.clock.sleep(kSettleSeconds);
    r.course_speed = "GGA/NUL";
    if (gga_only) {
        const int row = st.loop.screen_rows - 2;
        pf.screen.print_at(row, 1, pad(" GGA DATA:  " + mid(s.line, s.p + 1), 80),
                           st.settings.fg_colour);
        frame_row(st, pf, row, 15);
    }
    FieldCursor c{s.p};
    // Must come before position_fields(), which expects the cursor on the time field, the one
    // before the latitude.
    r.stamp = take_time(st, pf, s, c).stamp;
    const PositionFields pos = position_fields(s.line, c);
    walk_lost(st, pf, c);
    if (c.error) {
        r.error = true;
        show_bad_position(st, pf, pos.shown);
        // Gives the cycle back, so that a later GGA or GLL can still supply the position.
        ss.position_taken = false;
        return;
    }
    r.position = pos.text;
    // The cursor rests on the E/W letter; one column on is the comma, two columns on the fix
    // quality digit.
    r.fix_note = at(s.line, c.p + 2) == '1' ? "/good GGA FIX" : "/Last gps fix";
    // The checksum is no field: a GGA cut short after the satellite count still ends there.
    const int star = instr(s.offset + 1, s.line, "*");
    const int end = star > 0 ? star - 1 : length(s.line);
    // In "E,1,08,0.9,545.4,M" the seventh column after the "E" is the first of "0.9". The next
    // step then lands on the altitude and the one after on its unit.
    const int p = c.p + 7;
    if (end > p) {
        FieldCursor a{p};
        next_field(s.line, a);
        const std::string_view alt = field_at(s.line, a.p);
        next_field(s.line, a);
        walk_lost(st, pf, a);
        if (!alt.empty() && !a.error) {
            double feet = val(alt);
            if (at(s.line, a.p) == 'M') feet *= kFeetPerMetre;
            r.altitude = altitude_piece(feet);
        }
    } else {
        // The sentence ends at the satellite count: there is no altitude to read, and this note
        // replaces the one chosen from the quality digit.
        r.fix_note = "/PACCOMM  3.1";
    }
    log_nmea_line(st, pf, key, s.line);
}

void gll(Station& st, Platform& pf, const Sentence& s, Pieces& r) {
    SensorState& ss = st.sensors;
    if (ss.position_taken || st.ui.gga_only) return;
    ss.position_taken = true;
    r.used = true;
    pf.clock.sleep(kSettleSeconds);
    r.fix_note = "/Last GLL fix";
    // No time is read from a GLL here, so the stamp is the one held in the tables, and the
    // position walk starts right at the sentence name.
    r.stamp = st.tables.own_stamp;
    r.course_speed = "GLL/NUL";
    FieldCursor c{s.p};
    const PositionFields pos = position_fields(s.line, c);
    walk_lost(st, pf, c);
    r.position = pos.text;
    // The two characters after the "$" name the talker; "LC" marks a LORAN receiver, and its label
    // replaces the "GLL:" set before the handler ran.
    if (mid_view(s.line, s.offset + 2, 2) == "LC") {
        r.fix_note = "/Last LOR fix";
        st.tnc.disposition = "LOR:";
    }
    if (c.error) {
        r.error = true;
        show_bad_position(st, pf, pos.shown);
        ss.position_taken = false;
    }
}

void vtg(Station& st, Platform& pf, const Sentence& s) {
    SensorState& ss = st.sensors;
    StationTables& t = st.tables;
    if (!ss.position_taken) return;
    // Set before the merge test, so the fix counts as complete even when the pending report is too
    // old or belongs to another station.
    ss.complete_fix = true;
    // The pending report may be changed only if it was made for the station now current; -1 stands
    // for no station.
    const bool same = t.current > -1 && t.current == t.pending_own;
    if (!same || seconds_since(pf.clock.now(), ss.pending_time) >= kMergeSeconds) return;
    FieldCursor c{s.p};
    next_field(s.line, c);
    const std::string course = whole_three(field_at(s.line, c.p));
    // The magnetic course between them is often left empty; only a missing field counts.
    for (int i = 0; i < 4; ++i) {
        const FieldCursor before = c;
        next_field(s.line, c);
        // In "084.4,T,,M,000.5" the empty third field sets the flag, but the pointer moved, so the
        // earlier flag is put back. When no comma is left the pointer stands still and the error
        // remains. An empty speed is caught below by its empty text.
        if (c.p != before.p && !c.lost) c.error = before.error;
    }
    const std::string speed = whole_three(field_at(s.line, c.p));
    walk_lost(st, pf, c);
    const bool bad = c.error || course.empty() || speed.empty();
    // Overwrites the seven characters of "GGA/NUL" or "GLL/NUL" with seven others, such as
    // "084/000", so the columns behind them stay in place.
    set_mid(ss.pending_report, 45, bad ? "VTG/ERR" : course + "/" + speed);
    t.pending.nmea_update = true;
}

void rmc(Station& st, Platform& pf, const Sentence& s, const std::string& key, Pieces& r) {
    if (st.ui.gga_only) return;
    r.used = true;
    // RMC carries position, speed and course together, so it completes the fix alone and does not
    // touch position_taken.
    st.sensors.complete_fix = true;
    FieldCursor c{s.p};
    r.stamp = take_time(st, pf, s, c).stamp;
    next_field(s.line, c);
    // Status "V" marks the fix as void. Setting the flag before the position is read makes
    // position_fields() refuse it and fill in the text for the notice.
    if (at(s.line, c.p) == 'V') c.error = true;
    const PositionFields pos = position_fields(s.line, c);
    r.position = pos.text;
    // A fresh cursor from the E/W field on: a missing speed or course gives "NUL/NUL" but does not
    // spoil a good position.
    FieldCursor m{c.p};
    next_field(s.line, m);
    const std::string speed = whole_three(field_at(s.line, m.p));
    next_field(s.line, m);
    const std::string course = whole_three(field_at(s.line, m.p));
    walk_lost(st, pf, c);
    walk_lost(st, pf, m);
    const bool none = m.error || speed.empty() || course.empty();
    r.course_speed = none ? "NUL/NUL" : course + "/" + speed;
    r.fix_note = "/good RMC Fix";
    r.error = c.error;
    if (c.error) show_bad_position(st, pf, pos.shown);
    // Logged even when the position was refused, unlike a GGA, which returns before its log call.
    log_nmea_line(st, pf, key, s.line);
}

// PGRMZ and GLB: the altitude alone, written into the station's record.
void altitude_only(Station& st, const Sentence& s) {
    // For GLB the value starts four columns after the comma behind the name, which steps over a
    // two-character field and its comma.
    const int p = s.type == "GLB" ? s.p + 3 : s.p;
    FieldCursor c{p + 1};
    const std::string_view value = field_at(s.line, c.p);
    next_field(s.line, c);
    if (c.error || value.empty()) return;
    double feet = val(value);
    const char unit = at(s.line, c.p);
    if (unit == 'M' || unit == 'm') feet *= kFeetPerMetre;
    const int cur = static_cast<int>(st.tables.current);
    if (cur < 0 || cur >= kStationSlots) return;
    std::string& rec = st.tables.stations[cur];
    // The record has to reach column 70 before the altitude can be set there. This changes the
    // table entry directly; no report is made.
    rec = pad(rec, kStationRecord);
    set_mid(rec, 70, altitude_piece(feet));
}

// Step 5: the report becomes the pending GPS report (or, for RMC, a store request).
void take_report(Station& st, Platform& pf, const Sentence& s, const std::string& report,
                 std::string& report_line) {
    SensorState& ss = st.sensors;
    StationTables& t = st.tables;
    const double now = pf.clock.now();
    report_line = report;
    if (s.type == "RMC") {
        t.pending.store = true;
    } else {
        if (std::lround(ss.pending_time) != 0 && t.pending_own > -1) {
            ss.displaced_report = ss.pending_report;
            ss.displaced_index = static_cast<int>(t.pending_own);
        }
        ss.pending_report = report;
        ss.pending_time = now;
        t.pending_own = t.current;
    }
    st.settings.default_position = false;
    if (st.maps.own_position_not_set && t.current == 0) {
        // The fix gives the own position: the map's "Move cursor to your QTH ... Then press I M"
        // hint (rows 3-5 from column 52, framed) goes at once rather than at the next redraw.
        st.maps.own_position_not_set = false;
        if (st.screen_name == "MAP") {
            Screen& sc = pf.screen;
            for (int r = 3; r <= 5; ++r) sc.print_at(r, 52, space(28), st.settings.fg_colour);
            const int h = sc.cell_height();
            sc.box(404, 2 * h, 639, 5 * h, st.settings.bg_colour);
        }
    }
    ss.last_fix = now;
    show_in_status_field(st, pf, " Got good " + std::string(s.type) + " fix...", 10);
}

}  // namespace

void decode_nmea_sentence(Station& st, Platform& pf, const std::string& line, int offset,
                          const std::string& call_key, std::string& report_line) {
    st.loop.activity = "In NMEA";
    auto finish = [&] { st.loop.activity = "Finished NMEA"; };
    if (offset < 0 || at(line, offset + 1) != '$') return finish();
    // A sentence damaged on the way is dropped before it can add, store or log anything.
    if (sentence_checksum(mid_view(line, offset + 1)) == Checksum::Bad) return finish();

    StationTables& t = st.tables;
    const std::string key = length(call_key) == 10 ? call_key : pad(call_key, 10);
    // A station comes in only with a sentence that gives its position: a void fix, a satellite
    // status or an altitude alone adds no entry at 0 N 0 E.
    const bool known = find_station(st, key) >= 0;

    Sentence s{line, offset, mid_view(line, offset + 4, 3), offset + 7};
    std::string& disposition = st.tnc.disposition;
    if (disposition != "LN2:") disposition.assign(s.type).append(":");

    Pieces r;
    if (s.type == "RMZ" || s.type == "GLB") {
        altitude_only(st, s);
    } else if (s.type == "GGA") {
        gga(st, pf, s, key, r);
    } else if (s.type == "GLL") {
        gll(st, pf, s, r);
    } else if (s.type == "VTG") {
        vtg(st, pf, s);
    } else if (s.type == "RMC") {
        rmc(st, pf, s, key, r);
    }

    if (r.used && !r.error) {
        if (!known) add_station(st, key);
        const char symbol = choose_symbol(st, key);
        const std::string_view mark = offset > 4 ? "/raw*" : "/QEVA";
        const int cur = static_cast<int>(t.current);
        const std::string own_key = cur >= 0 && cur < kStationSlots ? left(t.stations[cur], 10) : key;
        std::string report = pad_concat(kStationRecord, {own_key, t.receipt_time, r.stamp, r.position,
                                                         std::string(1, symbol), r.course_speed,
                                                         mark, r.fix_note, r.altitude});
        if (st.ui.pdc_mode) correct_position(st, pf, report);
        take_report(st, pf, s, report, report_line);
    }

    if (st.settings.hsp != 0 && st.sensors.complete_fix) {
        show_in_status_field(st, pf, " Got complete " + std::string(s.type) + " fix...", 10);
        set_tnc_modem_control(st, pf, tnc_modem_control(st) | kModemDtr | kModemRts);
        st.sensors.last_fix = pf.clock.now();
        flush_tnc_input(st, pf);
    }
    finish();
}

}  // namespace qeva
