/*
 * Reads the fixed columns of a station record and derives what plotting needs: movement, age and
 * colour. Times become hours within the month, are brought to one time zone and subtracted, and
 * the resulting age can grey out the colour. read_plot_record gathers position, movement and age
 * in one go, so that a caller can pass the age on to the longer station_colour.
 */
#include "maps/station_colour.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/degrees.h"
#include "core/station.h"
#include "decode/weather.h"
#include "util/text.h"

namespace qeva {

namespace {

double day_hours(std::string_view t) {
    // Six digits (what every stored time is) read directly; anything else as VAL reads it.
    if (t.size() == 6 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        auto two = [&](size_t k) { return (t[k] - '0') * 10 + (t[k + 1] - '0'); };
        // Hours counted from the day number: "021230" gives 48 + 12 + 0.5 = 60.5.
        return static_cast<double>(two(0)) * 24 + static_cast<double>(two(2)) +
               static_cast<double>(two(4)) / 60;
    }
    return val(mid(t, 1, 2)) * 24 + val(mid(t, 3, 2)) + val(mid(t, 5, 2)) / 60;
}

// ucase(text) == word, without building the upper-case copy.
bool upper_is(std::string_view text, std::string_view word) {
    // Only text is folded to upper case, so word must be given in capitals.
    if (text.size() != word.size()) return false;
    for (size_t k = 0; k < text.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(text[k])) != static_cast<unsigned char>(word[k])) return false;
    return true;
}

bool now_is_zulu(const Station& st) { return st.settings.pc_zulu != 0 || st.settings.hf_on(); }

bool six_digits(std::string_view t) {
    if (length(t) != 6) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// The zone of a time by its marker: "z" zulu, "/" local, otherwise that of the current time.
bool marker_zulu(const Station& st, char marker) {
    if (marker == 'z' || marker == 'Z') return true;
    if (marker == '/') return false;
    return now_is_zulu(st);
}

}  // namespace

CourseSpeed record_course_speed(std::string_view r) {
    CourseSpeed cs;
    const char k = at(r, 48);
    if (k != '/' && k != '@' && k != '1') return cs;
    const std::string_view c = mid_view(r, 45, 3), s = mid_view(r, 49, 3);
    cs.course = instr(c, "%") ? 0.0f : static_cast<float>(field_number(c));
    cs.speed = instr(s, "%") ? 0.0f : static_cast<float>(field_number(s));
    // The "1" in column 48 acts as a thousands digit: followed by "045" it reads as 1045.
    if (k == '1') cs.speed += 1000;
    return cs;
}

double hours_since(const Station& st, std::string_view then, bool zulu) {
    double now = day_hours(left_view(st.tables.receipt_time, 6));
    // time_zone is local minus zulu in hours, and the current time is moved to the zone of the
    // other one. With -5, a local now of 10:00 becomes 15:00 for a zulu report.
    if (zulu != now_is_zulu(st)) now += zulu ? -st.settings.time_zone : st.settings.time_zone;
    double d = now - day_hours(then);
    // 744 is 31 days of hours. Now "010100" (25) less "312300" (767) is -742, which becomes 2. A
    // smaller negative difference, from a time slightly ahead of now, is clamped to 0 instead.
    if (d < -59) d += 744;
    return std::clamp(d, 0.0, 48.0);
}

double station_age(const Station& st, std::string_view r) {
    return hours_since(st, mid_view(r, 11, 6), marker_zulu(st, at(r, 17)));
}

std::optional<double> stamp_age(const Station& st, std::string_view r) {
    const std::string_view t = mid_view(r, 19, 6);
    // Without this test, text that is not a time would still be turned into some number of hours.
    if (!six_digits(t)) return std::nullopt;
    return hours_since(st, t, marker_zulu(st, at(r, 25)));
}

int station_colour(Station& st, std::string_view r, int mode) {
    return station_colour(st, r, mode, station_age(st, r));
}

int station_colour(Station& st, std::string_view r, int mode, double age) {
    const char type = at(r, 18), symbol = at(r, 44);
    int c;
    // Within this chain the first match wins, so old mode hides the report type. The separate
    // tests below it then override the result, each later one beating those before.
    if (mode == kPlotOld) c = 1;
    else if (mid_view(r, 53, 3) == "raw") c = 7;
    else if (type == '@' || type == '!' || type == 'z') c = 15;
    else if (type == '*') c = 13;
    else if (type == '[' || type == '/') c = 7;
    else if (type == '_' || type == '-') c = 8;
    else if (type == '+') c = 14;
    else c = 12;

    if (mode == kPlotFresh && st.settings.dx_cluster != 0) c = 12;
    // Weather symbols replace the colour in old and fresh mode too; only an alarm result of 12 is
    // kept apart from the usual 9.
    if (symbol == '_' || symbol == 'W')
        c = weather_alarm_test(st.settings, st.maps, std::string(r)) == 12 ? 12 : 9;
    if (upper_is(mid_view(r, 45, 4), "WIDE") || upper_is(mid_view(r, 53, 4), "WIDE")) c = 10;
    // Fading comes last, so after two hours even a weather alarm or a WIDE station is drawn in 8.
    if (st.settings.fade && age > 2) c = 8;
    return c;
}

PlotRecord read_plot_record(const Station& st, std::string_view record) {
    return {text_to_degrees(record), record_course_speed(record), station_age(st, record)};
}

}  // namespace qeva
