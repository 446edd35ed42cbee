// Position lines sent in a plain-text radio mode ("QEVA DE QQ2BBB9/092345/3859.11'07629.11(>"),
// rewritten into ordinary packet lines with the hemisphere letters restored.
#include "decode/text_mode.h"

#include "util/text.h"

namespace qeva {

std::string convert_text_mode_line(std::string_view line) {
    std::string header = rtrim(mid(line, 9, 6)) + "-" + mid(line, 15, 1) + ">QEVA:";
    int s = 0;
    std::string prefix;
    char c16 = at(line, 16);
    if (c16 == '!') {
        s = 16;
    } else if (c16 == '/') {
        s = 24;
        bool digits_only = true;
        for (int col = 17; col <= 22; ++col) {
            // Only characters above "9" rule the time out; the cast puts bytes from 128 up there
            // too.
            if (static_cast<unsigned char>(at(line, col)) > '9') digits_only = false;
        }
        if (digits_only) prefix = "@" + mid(line, 17, 6) + "z";
    }
    std::string lat_letter, lon_letter;
    // With no start column the codes stay zero and match no letter, so the line takes the plain
    // path below.
    char lat_code = s > 0 ? at(line, s + 7) : '\0';
    char lon_code = s > 0 ? at(line, s + 16) : '\0';
    if (lat_code == '\'') lat_letter = "N/";
    if (lat_code == ',') lat_letter = "S/";
    if (lon_code == ')') lon_letter = "E";
    if (lon_code == '(') lon_letter = "W";

    std::string report;
    if (s > 0 && !lat_letter.empty() && !lon_letter.empty()) {
        report = mid(line, s, 7) + lat_letter + mid(line, s + 8);
        // One code character became two, "'" to "N/", so the longitude code from s + 16 now stands
        // in column 18, not 17, and is overwritten with E or W.
        set_mid(report, 18, lon_letter);
        if (prefix.empty()) prefix = "!";
    } else {
        report = mid(line, c16 == '/' ? 24 : 17);
    }
    return header + prefix + report;
}

}  // namespace qeva
