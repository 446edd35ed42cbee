/*
 * Turns the weather part of a station record into one row of text, reading each value from a fixed
 * column, and draws that row in a frame. The drawing function pads the record to full length
 * first, so a short entry yields blanks in those columns.
 */
#include "sensors/weather_line.h"

#include <cmath>

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

// The degree sign in the PC's code page 437.
constexpr const char* kDegree = "\xF8";
constexpr int kFrameColour = 9;

std::string celsius(std::string_view fahrenheit) {
    // The offset 17.26 is half a degree less than 32 * 0.555, so floor rounds to the nearest
    // degree: 32 gives 0.5 and shows 0, 50 gives 10.49 and shows 10.
    return number_text(std::floor(val(fahrenheit) * 0.555 - 17.26));
}

}  // namespace

std::string weather_line_text(const std::string& record, bool metric) {
    // Column 1 of w is column 44 of the record. In "_067/042/T-52/R012" the direction starts at 2,
    // the speed at 6, the temperature at 11, and the next field's letter is at 15.
    const std::string w = mid(record, 44);
    std::string out = " " + left(record, 9);
    // A weather-service site holds " NWS in " + its place from the symbol's next column.
    if (mid(w, 2, 3) == "NWS" || mid(w, 3, 3) == "NWS") return out + mid(w, 9, 30);

    // The speed's last two digits, or all three from 100 mph on.
    const std::string speed = at(w, 6) >= '1' && at(w, 6) <= '9' ? mid(w, 6, 3) : mid(w, 7, 2);
    out += mid(w, 2, 3) + ":";
    // Adding 0.5 before floor rounds to the nearest whole number: 42 mph is 67.62 and shows 68
    // KPH.
    if (metric)
        out += number_text(std::floor(val(speed) * 1.61 + 0.5)) + " KPH ";
    else
        out += speed + " MPH ";
    const std::string temperature = mid(w, 11, 3);
    if (metric)
        out += celsius(temperature) + "C ";
    else
        out += temperature + kDegree + "F ";
    const char field = at(w, 15);
    if (field == 'D') {
        out += "Dp " + (metric ? celsius(mid(w, 16, 3)) : mid(w, 16, 3)) + kDegree;
    } else if (field == 'R') {
        // Rain is in hundredths: "R012" shows "0.12 in". A slash in the third place means two
        // digits, so "R01/" shows "0.1 in".
        out += mid(w, 16, 1) + "." + mid(w, 17, 1);
        if (at(w, 18) != '/') out += mid(w, 18, 1);
        out += " in";
    } else {
        // Seven blanks match the width of "0.12 in", so the row covers an earlier value. A raw
        // counter such as "/r0016" also ends here.
        out += space(7);
    }
    return out;
}

void show_weather_line(Station& st, Platform& pf, int entry) {
    if (entry < 0 || entry >= kStationSlots) return;
    Screen& sc = pf.screen;
    const bool metric = st.settings.wx_own_entry != 0;
    sc.print_at(1, 17, weather_line_text(pad(st.tables.stations[entry], kStationRecord), metric),
                st.settings.fg_colour);
    sc.box(132, sc.row_top(1), Screen::kWidth - 1, sc.row_bottom(1), kFrameColour);
}

}  // namespace qeva
