/*
 * Decodes mobile reports whose latitude digits double as flags in the destination call, with
 * longitude, speed and course packed into the information field. The decoder works from left to
 * right and returns with ok still false at the first character or value out of range; the result
 * is filled in at the very end, so a refused report carries no partial data. The yes-or-no test
 * for a monitored line runs the same decoder.
 */
#include "decode/destination_report.h"

#include <cmath>
#include <cstdlib>

#include "decode/base91_position.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kBlank = -1, kNotDigit = -2;

// "0"-"9", "A"-"J" and "P"-"Y" are the digits; "K", "L" and "Z" an unspecified digit.
int destination_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'J') return c - 'A';
    if (c >= 'P' && c <= 'Y') return c - 'P';
    if (c == 'K' || c == 'L' || c == 'Z') return kBlank;
    return kNotDigit;
}

// "Z" counts here although it is an unspecified digit, so a blank digit can still say north, west
// or plus 100 degrees; "K" and "L" leave the flag off.
bool flag(char c) { return c >= 'P' && c <= 'Z'; }

int info_value(std::string_view info, int col) { return static_cast<unsigned char>(at(info, col)) - 28; }

bool is_table(char c) { return c == '/' || c == '\\' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// "/A=" and six digits (a sign and five below sea level) of the metres given.
std::string altitude_text(long metres) {
    const long feet = std::lround(static_cast<double>(metres) * 3.28084);
    // The remainders hold the field at six characters whatever the value.
    return "/A=" + (feet < 0 ? "-" + zero_pad(std::labs(feet) % 100000, 5) : zero_pad(feet % 1000000, 6));
}

}  // namespace

DestinationReport decode_destination_report(std::string_view dest6, std::string_view info) {
    DestinationReport r;
    if (length(dest6) != 6 || length(info) < 9) return r;
    const char type = at(info, 1);
    if (type != '`' && type != '\'') return r;

    std::string lat = "    .  ";
    int digits[7] = {};
    int blanks = 0;
    for (int i = 1; i <= 6; ++i) {
        const int d = destination_digit(at(dest6, i));
        if (d == kNotDigit) return r;
        // Only the last digits may be left unspecified, and never those of the degrees.
        if (d == kBlank) {
            if (i <= 2) return r;
            ++blanks;
        } else if (blanks > 0) {
            return r;
        }
        digits[i] = d;
        // An unspecified digit leaves the template's blank in place. Digits 5 and 6 go one column
        // further right to pass the point: "SXUY1Q" fills in "3859.11".
        if (d != kBlank) set_mid(lat, i <= 4 ? i : i + 1, std::string(1, static_cast<char>('0' + d)));
    }
    if (10 * digits[1] + digits[2] > 89 || (blanks < 4 && digits[3] > 5)) return r;
    lat += flag(at(dest6, 4)) ? "N" : "S";

    for (int col = 2; col <= 7; ++col)
        if (info_value(info, col) < 0 || info_value(info, col) > 99) return r;
    int deg = info_value(info, 2);
    if (flag(at(dest6, 5))) deg += 100;
    // Degrees 100-109 arrive as 180-189 and 0-9 as 190-199: a value of 95 with the flag makes 195,
    // which is 5.
    if (deg >= 180 && deg <= 189) deg -= 80;
    else if (deg >= 190 && deg <= 199) deg -= 190;
    int minutes = info_value(info, 3);
    if (minutes >= 60) minutes -= 60;
    const int hundredths = info_value(info, 4);
    if (deg > 179 || minutes > 59) return r;
    // Column 6 is shared: its tens are the speed's units and its units the course's hundreds.
    // Values 2, 0 and 90 give 20 knots and 90 degrees.
    int speed = 10 * info_value(info, 5) + info_value(info, 6) / 10;
    if (speed >= 800) speed -= 800;
    int course = 100 * (info_value(info, 6) % 10) + info_value(info, 7);
    if (course >= 400) course -= 400;
    const char symbol = at(info, 8), table = at(info, 9);
    if (course > 360 || symbol < '!' || symbol > '~' || !is_table(table)) return r;

    std::string lon = zero_pad(deg, 3) + zero_pad(minutes, 2) + "." + zero_pad(hundredths, 2) +
                      (flag(at(dest6, 6)) ? "W" : "E");
    // The longitude is as vague as the latitude: the same count of its last digits.
    constexpr int kLonDigitCols[4] = {8, 7, 5, 4};
    // The column list passes over the point in column 6: two blanks turn "07629.11W" into "07629.
    // W".
    for (int b = 0; b < blanks; ++b) set_mid(lon, kLonDigitCols[b], " ");

    std::string rest(mid_view(info, 10));
    std::string altitude;
    // The altitude: three base-91 digits and "}", at the start or after one marker character.
    for (int start = 1; start <= 2 && altitude.empty(); ++start) {
        const std::string_view a = mid_view(rest, start, 3);
        if (at(rest, start + 3) != '}' || length(a) != 3) continue;
        if (!is_base91_digit(at(a, 1)) || !is_base91_digit(at(a, 2)) || !is_base91_digit(at(a, 3)))
            continue;
        // Digit values 1, 19 and 81 make 8281 + 1729 + 81 = 10091, so 91 metres and "/A=000299".
        // The view a points into rest and must be used before rest is replaced.
        altitude = altitude_text(base91_value(a) - 10000);
        rest = mid(rest, start + 4);
    }

    r.text = {lat, lon};
    r.table = table;
    r.symbol = symbol;
    r.course = course;
    r.speed = speed;
    r.current_fix = type == '`';
    r.comment = altitude + rest;
    r.ok = true;
    return r;
}

bool is_destination_report(std::string_view line, int src_end, int colon) {
    // With ">" at src_end + 1 the destination fills src_end + 2 to + 7, so a separator at + 8
    // means six characters; "-" allows for an SSID.
    const char after = at(line, src_end + 8);
    if (after != ',' && after != ':' && after != '-') return false;
    return decode_destination_report(mid_view(line, src_end + 2, 6), mid_view(line, colon + 1)).ok;
}

}  // namespace qeva
