/*
 * Unpacks the 13 characters of a base-91 position into classic text fields. The alphabet is
 * checked first, then the two four-digit groups become degrees and rounded text, and the last
 * three characters become an altitude, a range or a course and speed. A result can be ok and still
 * have an empty extension.
 */
#include "decode/base91_position.h"

#include <algorithm>
#include <cmath>

#include "util/text.h"

namespace qeva {

namespace {

bool is_compressed_table(char c) {
    return c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'j');
}

std::string rounded_part(double value, int degree_digits, char positive, char negative) {
    // Rounding the whole value before splitting it lets the carry run through: 38.99999 degrees
    // gives 234000 hundredths and so "3900.00", never 60 minutes.
    const long hundredths = std::lround(std::fabs(value) * 6000.0);  // of a minute
    const long rest = hundredths % 6000;
    return zero_pad(hundredths / 6000, degree_digits) + zero_pad(rest / 100, 2) + "." +
           zero_pad(rest % 100, 2) + (value < 0 ? negative : positive);
}

}  // namespace

bool is_base91_digit(char c) { return c >= '!' && c <= '{'; }

long base91_value(std::string_view digits) {
    long v = 0;
    for (char c : digits) v = v * 91 + (static_cast<unsigned char>(c) - 33);
    return v;
}

PositionText rounded_position_text(double lat, double lon) {
    return {rounded_part(lat, 2, 'N', 'S'), rounded_part(lon, 3, 'W', 'E')};
}

bool is_base91_position(std::string_view text) {
    if (length(text) < 13 || !is_compressed_table(at(text, 1))) return false;
    for (char c : mid_view(text, 2, 8))
        if (!is_base91_digit(c)) return false;
    const char symbol = at(text, 10);
    return symbol >= '!' && symbol <= '~';
}

Base91Position decode_base91_position(std::string_view s) {
    Base91Position r;
    if (!is_base91_position(s)) return r;
    const double lat = 90.0 - static_cast<double>(base91_value(mid_view(s, 2, 4))) / 380926.0;
    const double east = -180.0 + static_cast<double>(base91_value(mid_view(s, 6, 4))) / 190463.0;
    // Four digits reach 68574960, which is 180.02 or 360.04 degrees, so the highest values
    // overshoot the globe and are refused here.
    if (std::fabs(lat) > 90.0 || std::fabs(east) > 180.0) return r;
    const char t = at(s, 1);
    r.table = (t >= 'a' && t <= 'j') ? static_cast<char>('0' + (t - 'a')) : t;
    r.symbol = at(s, 10);
    r.text = rounded_position_text(lat, -east);
    r.ok = true;

    const char c = at(s, 11), sp = at(s, 12), type = at(s, 13);
    // A blank says the two characters carry nothing; characters outside the alphabet neither.
    if (c == ' ' || !is_base91_digit(c) || !is_base91_digit(sp)) return r;
    const int cv = c - 33, sv = sp - 33;
    // Bits 3 and 4 of the type are tested first, so an altitude wins even when c is "{".
    if (is_base91_digit(type) && ((type - 33) >> 3 & 3) == 2) {
        const double feet = std::pow(1.002, cv * 91 + sv);
        r.extension = "/A=" + zero_pad(std::min(std::lround(feet), 999999L), 6);
    } else if (c == '{') {
        const double miles = 2.0 * std::pow(1.08, sv);
        r.extension = "RNG" + zero_pad(std::min(std::lround(miles), 9999L), 4);
    } else {
        // "7P" gives 22 * 4 = 88 degrees and 1.08^47 - 1 = 36 knots, so "088/036". As "{" went to
        // the range branch, the course stays at 356 or less.
        const double knots = std::pow(1.08, sv) - 1.0;
        r.extension = zero_pad(cv * 4, 3) + "/" + zero_pad(std::min(std::lround(knots), 999L), 3);
    }
    return r;
}

}  // namespace qeva
