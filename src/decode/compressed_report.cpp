// Compressed reports: the position packed into the destination call and information columns
// 2-7, unpacked into an ordinary time-stamped report line.
#include "decode/compressed_report.h"

#include <cmath>
#include <utility>

#include "core/degrees.h"
#include "util/text.h"

namespace qeva {

namespace {

int code(std::string_view s, int col) { return static_cast<unsigned char>(at(s, col)); }

}  // namespace

char default_symbol(std::string_view call_key, std::string_view ssid_symbols, const std::string* heard) {
    char symbol = '/';
    int dash = instr(call_key, "-");
    if (dash > 0) {
        int ssid = static_cast<int>(val(mid(call_key, dash + 1)));
        char c = ssid > 0 ? at(ssid_symbols, ssid) : '\0';
        if (c != '\0') symbol = c;
    }
    // Tested last, so an announced symbol overrides the one taken from the SSID.
    if (heard != nullptr && at(*heard, 18) == '{' && at(*heard, 20) == '}') symbol = at(*heard, 19);
    return symbol;
}

void decode_compressed_report(PacketLine& p, std::string_view dest6, std::string_view own_stamp, char symbol) {
    int d[7], e[7];
    for (int i = 1; i <= 6; ++i) {
        // Characters "0"-"7" stand for 0-7 and "@"-"W" for 8-31, hence the 8 taken off: "Q5PS6U"
        // gives 25, 5, 24, 27, 6, 29.
        int v = code(dest6, i) - 48;
        if (v > 8) v -= 8;
        d[i] = v < 0 ? 0 : v;
        int w = code(p.line, p.colon + 1 + i) - 64;
        e[i] = w < 0 ? 0 : w;
    }
    const bool north = d[1] & 16, west = d[1] & 8;
    const int hundreds = (d[1] >> 2) & 1;
    // One number holds the tens digits of both degrees: d[2] = 5 plus 32 for the low bits of 25 is
    // 37, so 3 for latitude and 7 for longitude. With units 8 and 6 and minutes 59 and 29 that
    // makes 38 59 N, 76 29 W.
    const int v = d[2] + 32 * (d[1] & 3);
    const int lat_tens = v / 10, lon_tens = v % 10;
    const int lat_units = d[3] % 16, lat_minutes = d[4] + 32 * ((d[3] >> 4) & 1);
    const int lon_units = d[5] % 16, lon_minutes = d[6] + 32 * ((d[5] >> 4) & 1);
    const bool current_fix = e[1] & 32;
    const int lat_hundredths = e[2] + 64 * ((e[1] >> 1) & 1);
    const int lon_hundredths = e[3] + 64 * (e[1] & 1);
    // Bits 3-5 of e[4] are the hundreds and bit 2 adds 64: "DZ" gives 26 + 64 = 90 degrees. For
    // the speed, bit 0 adds its 64 before bit 1 multiplies by ten.
    const int course = 100 * ((e[4] >> 3) & 7) + e[5] + 64 * ((e[4] >> 2) & 1);
    int speed = e[6] + 64 * (e[4] & 1);
    if (e[4] & 2) speed *= 10;

    float lat = static_cast<float>(10 * lat_tens + lat_units) +
                (static_cast<float>(lat_minutes) + static_cast<float>(lat_hundredths) / 100.0f) / 60.0f;
    float lon = static_cast<float>(100 * hundreds + 10 * lon_tens + lon_units) +
                (static_cast<float>(lon_minutes) + static_cast<float>(lon_hundredths) / 100.0f) / 60.0f;
    if (!north) lat = -lat;
    if (!west) lon = -lon;
    PositionText t = degrees_to_text(lat, lon);

    // Taken before p.line is rebuilt below. The 21 blanks make sure columns 11-20 exist for the
    // old-fix mark.
    std::string comment = mid(p.line, p.colon + 8) + space(21);
    if (!current_fix) set_mid(comment, 11, " (old fix)");

    p.line = left(p.line, p.colon) + std::string(own_stamp) + t.lat + "/" + t.lon + symbol + zero_pad(course, 3) + "/" + zero_pad(speed, 3) +
             "/QEVAc " + comment;
}

}  // namespace qeva
