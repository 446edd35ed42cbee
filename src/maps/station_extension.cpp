/*
 * Splits the extension columns into texts for display and numbers for calculation, filling in
 * default PHG texts where the record gives none. The separator in column 48 decides first, then
 * the symbol and the leading word refine the result.
 */
#include "maps/station_extension.h"

#include "util/text.h"

namespace qeva {

namespace {

// Returns the text and sets the number together; a "%" anywhere in the three columns makes both
// zero.
std::string field(std::string_view record, int col, float& value) {
    std::string text = mid(record, col, 3);
    if (instr(text, "%") > 0) text = "0";
    value = static_cast<float>(val(text));
    return text;
}

}  // namespace

StationExtension station_extension(std::string_view record, char symbol) {
    StationExtension e;
    const char c48 = at(record, 48);
    if (c48 == '/' || c48 == '@' || c48 == '1') {
        e.course = field(record, 45, e.course_value);
        e.speed = field(record, 49, e.speed_value);
        if (c48 == '1') e.speed_value += 1000;
        e.phg = "PHG3020";
        e.comment_column = 53;
    } else {
        e.phg = "PHG3130";
        e.comment_column = 45;
    }
    // A backslash record keeps any course and speed read above, but its bearing and NRQ push the
    // comment to column 53.
    if (symbol != '\\') {
        if (symbol == '_' || symbol == 'W') e.phg = "PHG3130";
        if (mid_view(record, 45, 3) == "Pwr") {
            e.phg = "PHG" + mid(record, 48, 4);
            e.comment_column = 53;
        } else if (mid_view(record, 45, 3) == "PHG") {
            e.phg = mid(record, 45, 7);
            e.comment_column = 53;
        }
    } else {
        e.bearing = mid(record, 53, 3);
        e.nrq = mid(record, 57, 3);
        e.phg = mid_view(record, 45, 3) == "DFS" ? mid(record, 45, 7) : "PHG5230";
        e.comment_column = 53;
    }
    // Runs last so that blank or unreadable fields, whose value is 0, also show three digits.
    if (e.course_value == 0) e.course = "000";
    if (e.speed_value == 0) e.speed = "000";
    return e;
}

}  // namespace qeva
