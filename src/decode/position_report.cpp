/*
 * Brings the untimed and time-stamped layouts to one set of columns by choosing a base column,
 * tests them there, and assembles the station record from the packet. Only when that test fails is
 * a bracketed grid square tried. Both paths set found once they have written the record.
 */
#include "decode/position_report.h"

#include <utility>

#include "core/station_table.h"
#include "decode/later_forms.h"
#include "util/text.h"

namespace qeva {

namespace {

bool is_position_type(std::string_view type) {
    return type == "@" || type == "z" || type == "Z" || type == "*" || type == "-" ||
           type == "/" || type == "!******/";
}

void parse_grid_square(PacketLine& p, std::string_view receipt_time, PositionReport& r, std::string& record) {
    bool six = at(p.line, p.colon + 8) == ']';
    r.grid = true;
    const GridSquare g = decode_grid_square(p);
    if (!g.ok) return;
    r.grid_ok = true;
    r.morse = g.morse;
    // A bare "[FN31]" has no two characters after it; the stamp keeps its 8 columns anyway.
    record = pad_concat(kStationRecord, {p.call_key, receipt_time, pad(mid(p.line, p.colon + 1, 8), 8),
                                         g.position, std::string(1, g.symbol), g.comment});
    r.found = true;
    // First column behind the bracket: "]" stands at 8 in "[FN31PR]" and at 6 in "[FN31]".
    r.comment_start = p.colon + (six ? 9 : 7);
}

}  // namespace

PositionReport parse_position_report(PacketLine& p, std::string_view receipt_time, std::string& record) {
    PositionReport r;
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
        // Puts the "!" at base + 8, where a timed report has the "/" after its time, so the same
        // offsets serve both.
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
        if (untimed) {
            p.colon = bang - 1;
        } else {
            r.stamp = mid(line, p.colon + 1, 7) + "/";
        }
        // An untimed type fills eight columns; a timed one is a single character followed by seven
        // of time, so the latitude starts at record column 26 either way.
        assign_pad_concat(record, kStationRecord,
                          {p.call_key, receipt_time, type, mid_view(line, p.colon + 2)});
        // The stamp ends in "/" even when the sender gave zulu time with "z".
        if (!untimed) set_mid(record, 25, "/");
        int symbol_col = base + 27;
        // In ">090/045/comment" the slash four past the symbol marks course and speed, and the
        // comment starts nine past it; otherwise it follows the symbol directly.
        r.comment_start = at(line, symbol_col + 4) == '/' ? symbol_col + 9 : symbol_col + 1;
        char symbol = at(line, symbol_col);
        r.weather = symbol == '_' || symbol == 'W';
        r.found = true;
        r.equals = equals;
        return r;
    }
    if ((type == "[" || type == "@") &&
        (at(line, p.colon + 8) == ']' || at(line, p.colon + 6) == ']')) {
        parse_grid_square(p, receipt_time, r, record);
    }
    return r;
}

}  // namespace qeva
