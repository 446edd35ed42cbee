#include "decode/position_report.h"

#include <utility>

#include "core/station.h"
#include "core/degrees.h"
#include "core/station_ops.h"
#include "decode/grid_square.h"
#include "decode/later_forms.h"
#include "decode/weather.h"
#include "util/text.h"

namespace qeva {

namespace {

bool is_position_type(std::string_view type) {
    return type == "@" || type == "z" || type == "Z" || type == "*" || type == "-" ||
           type == "/" || type == "!******/";
}

void parse_grid_square(Station& st, Platform& pf, PacketLine& p) {
    bool six = at(p.line, p.colon + 8) == ']';
    GridSquare g = decode_grid_square(st, pf, p);
    if (!g.ok) return;
    // A bare "[FN31]" has no two characters after it; the stamp keeps its 8 columns anyway.
    std::string record = p.call_key + st.tables.receipt_time + pad(mid(p.line, p.colon + 1, 8), 8) +
                         g.position + g.symbol + g.comment;
    request_store(st, pf, p, pad(record, kStationRecord), "", p.colon + (six ? 9 : 7), 0);
}

}  // namespace

void parse_position_report(Station& st, Platform& pf, PacketLine& p) {
    auto& ds = st.decode;
    st.tnc.disposition = "QEV:";
    ds.latest_text.assign(mid_view(p.line, p.colon + 1));
    ds.same_text = false;
    ds.heard_update = true;

    const std::string& line = p.line;
    std::string_view type;
    int base;
    int bang = instr(7, line, "!");
    bool untimed = bang > 0 && at(line, bang + 5) == '.';
    // "=" is the untimed layout from a station that takes messages.
    const bool equals = !untimed && at(line, p.colon + 1) == '=';
    if (equals) untimed = true, bang = p.colon + 1;
    if (untimed) {
        type = "!******/";
        base = bang - 8;
    } else {
        type = mid_view(line, p.colon + 1, 1);
        base = p.colon;
    }
    char before_lat = at(line, base + 8), table = at(line, base + 17);
    char hemisphere = static_cast<char>(toupper(static_cast<unsigned char>(at(line, base + 26))));
    bool valid = (before_lat == '/' || before_lat == 'z' || before_lat == '!' || equals) &&
                 is_symbol_table(table) && (hemisphere == 'W' || hemisphere == 'E');

    if (valid && is_position_type(type)) {
        std::string stamp;
        if (untimed) {
            p.colon = bang - 1;
        } else {
            stamp = mid(line, p.colon + 1, 7) + "/";
        }
        // Built in the store buffer itself, which the store request hands on anyway.
        std::string& record = st.tables.pending.record;
        assign_pad_concat(record, kStationRecord,
                          {p.call_key, st.tables.receipt_time, type, mid_view(line, p.colon + 2)});
        // The stamp ends in "/" even when the sender gave zulu time with "z".
        if (!untimed) set_mid(record, 25, "/");
        int symbol_col = base + 27;
        int comment_start = at(line, symbol_col + 4) == '/' ? symbol_col + 9 : symbol_col + 1;
        char symbol = at(line, symbol_col);
        int alarm = (symbol == '_' || symbol == 'W') ? weather_alarm_test(st, record) : 0;
        request_store(st, pf, p, record, stamp, comment_start, alarm);
        // A "=" report places its station and its text goes to the heard list as it always did.
        if (equals) {
            ds.latest_text.assign(mid_view(p.line, p.colon + 1));
            ds.heard_update = true;
        }
        return;
    }
    if ((type == "[" || type == "@") &&
        (at(line, p.colon + 8) == ']' || at(line, p.colon + 6) == ']')) {
        parse_grid_square(st, pf, p);
    }
}

void request_store(Station& st, Platform& pf, const PacketLine& p, const std::string& record,
                   const std::string& stamp, int comment_start, int alarm) {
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
    if (!record_position_usable(record) || (t.current < 0 && outside_range(st, record))) {
        ds.heard_update = true;
        return;
    }
    st.tnc.disposition = "Pos:";
    if (&record != &t.pending.record) t.pending.record = record;
    t.pending.store = true;

    std::string& comment_text = ds.comment_text;
    comment_text.assign(stamp);
    comment_text += mid_view(p.line, comment_start);
    int comment_length = length(p.line) - comment_start + 1;
    if (comment_length < 0) comment_length = 0;

    if (t.current < 0) add_station(st, p.call_key);
    if (alarm == 12) t.alarm = t.current;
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

}  // namespace qeva
