#include "core/degrees.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "util/text.h"

namespace qeva {

namespace {

// ltrim(number_text(m)) for minutes of 0.1 up to 100, worked out without formatting a float:
// the minutes times the power of ten that leaves seven significant digits are exact in a double
// (24 bits times at most 17), so rounding that to a whole number rounds as printf does.
std::string minutes_number_text(float m) {
    int decimals = m >= 10 ? 5 : m >= 1 ? 6 : 7;
    static constexpr double kScale[] = {1e5, 1e6, 1e7};
    auto n = static_cast<long>(std::nearbyint(static_cast<double>(m) * kScale[decimals - 5]));
    // Rounded up into one more whole digit (9.9999996 -> 10): one decimal fewer.
    if (n >= 10000000) {
        n /= 10;
        --decimals;
    }
    char digits[8];
    for (int i = 6; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    int end = 7;
    while (end > 7 - decimals && digits[end - 1] == '0') --end;  // no trailing zeros
    std::string t(digits, static_cast<size_t>(7 - decimals));     // no "0" before the point
    if (end > 7 - decimals) {
        t += '.';
        t.append(digits + (7 - decimals), static_cast<size_t>(end - (7 - decimals)));
    }
    return t;
}

// Degree digits + 5-character minute text + hemisphere letter.
std::string one_coordinate(float value, int degree_digits, char positive, char negative) {
    // A value the field cannot hold (or no number at all) reads as the unset position, so the
    // text keeps its width and the record its columns.
    float limit = degree_digits == 2 ? 100.0f : 1000.0f;
    if (!std::isfinite(value) || std::fabs(value) >= limit) value = 0;
    float d = std::floor(value);
    float m;
    long degrees;
    char hemisphere;
    if (value >= 0) {
        m = (value - d) * 60.0f;
        degrees = static_cast<long>(d);
        hemisphere = positive;
    } else {
        m = 60.0f * (d + 1.0f - value);
        degrees = std::labs(static_cast<long>(d + 1.0f));
        hemisphere = negative;
    }
    std::string t = (m >= 0.1f && m < 100 ? minutes_number_text(m) : ltrim(number_text(m))) + space(5);
    // Minutes that read 60 (a whole degree east or south, or minutes rounded up to 60 in their
    // seven digits) are the next whole degree: "60" would be refused by other stations.
    if (m >= 10 && left(t, 2) == "60" && degrees + 1 < static_cast<long>(limit)) {
        ++degrees;
        m = 0;
    }
    std::string minutes;
    if (m >= 10) {
        minutes = left(t, 5);
    } else if (m >= 1) {
        minutes = left("0" + t, 5);
    } else if (m >= 0.1f) {
        minutes = left("00" + t, 5);
    } else {
        long hundredths = static_cast<long>(std::floor(m * 100.0f)) % 10;
        minutes = "00.0" + std::to_string(hundredths < 0 ? 0 : hundredths);
    }
    return zero_pad(degrees, degree_digits) + minutes + hemisphere;
}

}  // namespace

namespace {

// One position text: degree digits, five minute characters, the hemisphere. The minutes read as
// val reads them (leading blanks skipped, a blank ends the number), worked out in hundredths of a
// minute in one pass over the text, as this runs for every stored report.
bool coordinate_usable(std::string_view t, int degree_digits, char positive, char negative, long limit,
                       bool& zero) {
    if (length(t) != degree_digits + 6) return false;
    long degrees = 0, minutes = 0;  // minutes in hundredths
    int col = 0, decimals = -1;     // digits read after the point; -1 before it
    bool started = false, ended = false, hemisphere = false;
    for (const char c : t) {
        ++col;
        const bool digit = c >= '0' && c <= '9';
        if (col <= degree_digits) {
            if (!digit) return false;
            degrees = degrees * 10 + (c - '0');
        } else if (col > degree_digits + 5) {
            const char upper = static_cast<char>(c & ~0x20);
            hemisphere = c >= 'A' && (upper == positive || upper == negative);
        } else if (c == ' ') {
            ended = ended || started;
        } else if (c != '.' && !digit) {
            return false;
        } else if (!ended) {
            started = true;
            if (c == '.') {
                if (decimals >= 0) return false;
                decimals = 0;
            } else if (decimals < 0) {
                minutes = minutes * 10 + 100 * (c - '0');
            } else if (decimals < 2) {
                minutes += (c - '0') * (decimals++ == 0 ? 10 : 1);
            }
        }
    }
    zero = degrees == 0 && minutes == 0;
    return hemisphere && minutes <= 6000 && degrees * 6000 + minutes <= limit * 6000;
}

}  // namespace

bool record_position_usable(std::string_view record) {
    bool lat_zero = false, lon_zero = false;
    if (!coordinate_usable(mid_view(record, 26, 8), 2, 'N', 'S', 90, lat_zero)) return false;
    if (!coordinate_usable(mid_view(record, 35, 9), 3, 'W', 'E', 180, lon_zero)) return false;
    return !lat_zero || !lon_zero;
}

PositionText degrees_to_text(float lat, float lon) {
    return {one_coordinate(lat, 2, 'N', 'S'), one_coordinate(lon, 3, 'W', 'E')};
}

double field_number(std::string_view field) {
    // As val works it out for such a text: the digits as a whole number over a power of ten
    // (a field is far shorter than the 15 digits that stay exact).
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (field.size() >= std::size(kPow10)) return val(field);
    // Blanks before and after the number are left out, as val leaves them.
    std::string_view number = field;
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    uint64_t mantissa = 0;
    int fraction_digits = -1;  // none before the point
    for (const char ch : number) {
        if (ch >= '0' && ch <= '9') {
            mantissa = mantissa * 10 + static_cast<uint64_t>(ch - '0');
            if (fraction_digits >= 0) ++fraction_digits;
        } else if (ch == '.' && fraction_digits < 0) {
            fraction_digits = 0;
        } else {
            return val(field);
        }
    }
    return static_cast<double>(mantissa) / kPow10[std::max(fraction_digits, 0)];
}

RecordPosition text_to_degrees(std::string_view record) {
    RecordPosition p;
    p.lat = static_cast<float>(field_number(mid_view(record, 26, 2))) +
            static_cast<float>(field_number(mid_view(record, 28, 5))) / 60.0f;
    if (at(record, 33) == 'S' || at(record, 33) == 's') p.lat = -p.lat;
    p.lon = static_cast<float>(field_number(mid_view(record, 35, 3))) +
            static_cast<float>(field_number(mid_view(record, 38, 5))) / 60.0f;
    if (at(record, 43) == 'E' || at(record, 43) == 'e') p.lon = -p.lon;
    char type = at(record, 18), symbol = at(record, 44);
    p.type = type ? type : ' ';
    p.symbol = symbol ? symbol : ' ';
    return p;
}

}  // namespace qeva
