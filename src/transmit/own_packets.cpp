/*
 * Builds position, object and plain-text messages by cutting fixed columns, counted from 1, out of
 * a station record. The record's latitude starts at column 26, so each caller of
 * fill_position_blanks passes the column where that lands in its own text.
 */
#include "transmit/own_packets.h"

#include <string_view>

#include "util/text.h"

namespace qeva {

namespace {

bool is_one_of(char c, const char* set) { return c != '\0' && std::string_view(set).find(c) != std::string_view::npos; }

}  // namespace

// Unless hemisphere letters stand at offsets 7 and 17, the text comes back unchanged. Otherwise
// "49  .  N" becomes "4900.00N".
std::string fill_position_blanks(std::string text, int lat_col) {
    if (!is_one_of(at(text, lat_col + 7), "NS") || !is_one_of(at(text, lat_col + 17), "EW"))
        return text;
    auto fill = [&](int first, int point, int last) {
        for (int col = first; col <= last; ++col)
            if (at(text, col) == ' ') set_mid(text, col, col == point ? "." : "0");
    };
    fill(lat_col, lat_col + 4, lat_col + 6);
    fill(lat_col + 9, lat_col + 14, lat_col + 16);
    return text;
}

std::string position_text(const std::string& own_record) {
    return fill_position_blanks(rtrim(mid(own_record, 18)), 9);
}

std::string grid_position_text(const std::string& own_record) {
    return mid(own_record, 18, 8) + rtrim(mid(own_record, 45));
}

// Columns 1 to 7 and 42 to 52 are left out, so a difference there alone is no change.
bool position_changed(const std::string& text, const std::string& last_sent) {
    return mid(text, 8, 34) != mid(last_sent, 8, 34) || mid(text, 53) != mid(last_sent, 53);
}

std::string object_text(const std::string& record, char mark) {
    return fill_position_blanks(mid(record, 1, 9) + (mark == '+' ? "*" : "_") + rtrim(mid(record, 19)),
                                18);
}

std::string plain_text_position(const std::string& own_record) {
    const std::string own = fill_position_blanks(own_record, 26);
    std::string text = "QEVA DE " + mid(own, 1, 6) + mid(own, 8, 1) + "/";
    text += mid(own, 19, 6) + "/" + mid(own, 26, 7);
    // The hemisphere letters turn into punctuation: 4903.50N and 07201.75W give
    // "4903.50'07201.75(".
    text += (mid(own, 33, 1) == "N" ? "'" : ",") + mid(own, 35, 8);
    text += (mid(own, 43, 1) == "W" ? "(" : ")") + rtrim(mid(own, 44));
    return text;
}

double own_speed(const std::string& own) {
    if (mid(own, 45, 1) == "P") return 0;
    // The speed is the three columns after the slash, so "/036" gives 36; a "%" among them gives
    // 0.
    if (mid(own, 48, 1) != "/" || instr(mid(own, 49, 3), "%") > 0) return 0;
    return val(mid(own, 49, 3));
}

}  // namespace qeva
