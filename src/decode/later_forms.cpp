#include "decode/later_forms.h"

#include "decode/base91_position.h"
#include "decode/destination_report.h"
#include "util/text.h"

namespace qeva {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool digits(std::string_view s) {
    for (char c : s)
        if (!is_digit(c)) return false;
    return !s.empty();
}

// A 7-character stamp in the classic form ("DDHHMM" + "z" or "/"); an "HHMMSS" + "h" time of
// day becomes the receipt day and its hours and minutes. Empty when it is neither.
std::string classic_stamp(std::string_view stamp, std::string_view own_stamp) {
    if (length(stamp) != 7 || !digits(left_view(stamp, 6))) return {};
    const char end = at(stamp, 7);
    if (end == 'z' || end == '/') return std::string(stamp);
    if (end != 'h') return {};
    if (val(left_view(stamp, 2)) > 23 || val(mid_view(stamp, 3, 2)) > 59 || val(mid_view(stamp, 5, 2)) > 59)
        return {};
    return std::string(mid_view(own_stamp, 2, 2)).append(left_view(stamp, 4)).append("z");
}

// The position from its first character on, in the classic layout: a compressed one unpacked,
// an uncompressed one as it is. Empty when it is neither.
std::string classic_position(std::string_view body) {
    const char first = at(body, 1);
    if (is_digit(first) || first == ' ') return std::string(body);
    const Base91Position c = decode_base91_position(body);
    if (!c.ok) return {};
    std::string out = c.text.lat;
    out.append(1, c.table).append(c.text.lon).append(1, c.symbol).append(c.extension);
    // After a course and speed the comment starts a column later, as in the classic layout.
    const std::string_view comment = mid_view(body, 14);
    if (at(c.extension, 4) == '/' && !comment.empty() && at(comment, 1) != '/') out.append(" ");
    return out.append(comment);
}

bool compressed(std::string_view body) { return !is_digit(at(body, 1)) && at(body, 1) != ' '; }

// ";" + name (9) + "*" or "_" + stamp + position: the classic object form without the ";".
std::string object_field(std::string_view info, std::string_view own_stamp) {
    const char mark = at(info, 11);
    if (mark != '*' && mark != '_') return {};
    const std::string stamp = classic_stamp(mid_view(info, 12, 7), own_stamp);
    const std::string position = classic_position(mid_view(info, 19));
    if (stamp.empty() || position.empty()) return {};
    return std::string(mid_view(info, 2, 9)).append(1, mark).append(stamp).append(position);
}

// ")" + name (3-9 characters) + "!" live or "_" killed + position: the object form, stamped
// with the receipt time.
std::string item_field(std::string_view info, std::string_view own_stamp) {
    int mark = 0;
    for (int col = 2; col <= 11 && mark == 0; ++col)
        if (at(info, col) == '!' || at(info, col) == '_') mark = col;
    if (mark < 5) return {};
    const std::string position = classic_position(mid_view(info, mark + 1));
    if (position.empty()) return {};
    return pad(mid_view(info, 2, mark - 2), 9)
        .append(1, at(info, mark) == '!' ? '*' : '_')
        .append(mid_view(own_stamp, 2, 7))
        .append(position);
}

bool is_field_letter(char c) { return (c >= 'A' && c <= 'R') || (c >= 'a' && c <= 'r'); }
bool is_subsquare_letter(char c) { return (c >= 'A' && c <= 'X') || (c >= 'a' && c <= 'x'); }

// ">" + a 4- or 6-character locator + table + symbol + text: the grid-square report of it.
std::string status_locator_field(std::string_view info) {
    if (!is_field_letter(at(info, 2)) || !is_field_letter(at(info, 3)) || !is_digit(at(info, 4)) ||
        !is_digit(at(info, 5)))
        return {};
    const bool six = is_subsquare_letter(at(info, 6)) && is_subsquare_letter(at(info, 7)) &&
                     is_symbol_table(at(info, 8)) && at(info, 9) > ' ';
    if (six) return "[" + ucase(mid_view(info, 2, 6)) + "] " + mid(info, 10);
    if (is_symbol_table(at(info, 6)) && at(info, 7) > ' ') return "[" + ucase(mid_view(info, 2, 4)) + "] " + mid(info, 8);
    return {};
}

// "@" or "/" + stamp + position, "!" or "=" + position: compressed positions unpacked and time
// of day stamps made classic. Empty when nothing needs to change.
std::string report_field(std::string_view info, std::string_view own_stamp) {
    const char type = at(info, 1);
    if (type == '!' || type == '=') {
        const std::string_view body = mid_view(info, 2);
        if (!compressed(body)) return {};
        const std::string position = classic_position(body);
        return position.empty() ? std::string() : std::string(1, type) + position;
    }
    if (type != '@' && type != '/') return {};
    const std::string_view stamp = mid_view(info, 2, 7), body = mid_view(info, 9);
    if (at(stamp, 7) != 'h' && !compressed(body)) return {};
    const std::string classic = classic_stamp(stamp, own_stamp);
    const std::string position = classic_position(body);
    if (classic.empty() || position.empty()) return {};
    return std::string(1, type).append(classic).append(position);
}

// "`" or "'": the destination-encoded report as a time-stamped one of the receipt time.
std::string destination_field(std::string_view line, int colon, int src_end, std::string_view own_stamp) {
    const char after = at(line, src_end + 8);  // the destination is six characters
    if (after != ',' && after != ':' && after != '-') return {};
    const DestinationReport r = decode_destination_report(mid_view(line, src_end + 2, 6), mid_view(line, colon + 1));
    if (!r.ok) return {};
    std::string out(own_stamp);
    out.append(r.text.lat).append(1, r.table).append(r.text.lon).append(1, r.symbol);
    out.append(zero_pad(r.course, 3)).append("/").append(zero_pad(r.speed, 3));
    // The comment starts a column after the speed, as in the classic layout.
    if (!r.comment.empty() && r.comment[0] != '/') out.append(" ");
    out.append(r.comment);
    if (!r.current_fix) out.append(" (old fix)");
    return out;
}

}  // namespace

bool is_symbol_table(char c) {
    return c == '/' || c == '\\' || is_digit(c) || (c >= 'A' && c <= 'Z');
}

LaterForm rewrite_later_form(std::string_view line, int colon, int src_end, std::string_view own_stamp) {
    LaterForm f;
    const std::string_view info = mid_view(line, colon + 1);
    std::string field;
    switch (at(info, 1)) {
        case ';': field = object_field(info, own_stamp), f.any_table = !field.empty(); break;
        case ')': field = item_field(info, own_stamp), f.any_table = !field.empty(); break;
        case '>': field = status_locator_field(info); break;
        case '`':
        case '\'': field = destination_field(line, colon, src_end, own_stamp); break;
        default: field = report_field(info, own_stamp); break;
    }
    if (field.empty()) return f;
    f.rewritten = true;
    f.line = std::string(left_view(line, colon)).append(field);
    return f;
}

std::string third_party_line(std::string_view line, int colon) {
    if (at(line, colon + 1) != '}') return {};
    return std::string(mid_view(line, colon + 2));
}

}  // namespace qeva
