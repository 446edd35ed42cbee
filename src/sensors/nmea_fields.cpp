/*
 * Cuts NMEA sentences into pieces that fit the fixed columns of a station record. Two walks share
 * one idea, a column pointer that jumps from comma to comma and an error flag that stays set: the
 * FieldCursor walk checks digits, decimal point and hemisphere letter before it accepts a
 * position, the FieldWalk one copies columns as they stand. Calls must follow the order of the
 * fields in the sentence, because each starts where the last one left the pointer. Nothing is kept
 * between sentences.
 */
#include "sensors/nmea_fields.h"

#include <cmath>
#include <cstdint>

#include "platform/calendar.h"
#include "util/text.h"

namespace qeva {

namespace {

// Fields at column 100 or beyond are out of the walk's reach.
constexpr int kReach = 100;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Looks at the first n characters only, so "123519.00" passes for n = 6.
bool all_digits(std::string_view s, int n) {
    if (length(s) < n) return false;
    for (int col = 1; col <= n; ++col)
        if (!is_digit(at(s, col))) return false;
    return true;
}

// A coordinate field: exactly `whole` digits, a decimal point and any number of decimals,
// filled with "0" or cut to `width` characters. Empty when the field has another form.
std::string coordinate(std::string_view field, int whole, int width) {
    if (!all_digits(field, whole) || at(field, whole + 1) != '.') return {};
    for (int col = whole + 2; col <= length(field); ++col)
        if (!is_digit(at(field, col))) return {};
    std::string t(field);
    // Filled on the right and cut, not rounded: with width 7, "4807.5" becomes "4807.50" and
    // "4807.038" becomes "4807.03".
    if (length(t) < width) t += repeat(width - length(t), '0');
    return left(t, width);
}

char hemisphere(std::string_view field, char a, char b) {
    const char h = at(field, 1);
    return length(field) == 1 && (h == a || h == b) ? h : '\0';
}

// The UTC day of month for a GPS hour, from the PC's local date.
int utc_day(const StampDay& d, int gps_hour) {
    if (d.zulu) return d.day;
    // Zone is what is added to UTC to get local time. GPS hour 2 with zone -5 gives -3: the PC is
    // still on the day before, so a day is added. Hour 20 with zone 10 gives 30, and a day is
    // taken off. Going through a day count carries the step over month and year ends.
    const double local_hour = gps_hour + d.zone;
    int64_t days = days_from_date(d.year, d.month, d.day);
    if (local_hour < 0) ++days;
    if (local_hour >= 24) --days;
    int y = 0, m = 0, day = 0;
    date_from_days(days, y, m, day);
    return day;
}

}  // namespace

void next_field(std::string_view line, FieldCursor& c) {
    if (c.p <= 0 || c.p >= kReach) {
        c.error = true;
        c.lost = true;
        c.p = 1;
        return;
    }
    const int comma = instr(c.p, line, ",");
    if (comma == 0) {
        // p stays where it was when no comma is left; the VTG decoder tells a missing field from
        // an empty one by that.
        c.error = true;
        return;
    }
    c.p = comma + 1;
    // An empty field: the next "," at once, or nothing left of the line.
    if (at(line, c.p) == ',' || c.p > length(line)) c.error = true;
}

std::string_view field_at(std::string_view line, int p) {
    if (p < 1) return {};
    std::string_view rest = mid_view(line, p);
    return rest.substr(0, rest.find_first_of(",*"));
}

PositionFields position_fields(std::string_view line, FieldCursor& c) {
    PositionFields r;
    // The start columns are kept so that a refused position can still be shown as it was received.
    int at_field[4];
    next_field(line, c);
    at_field[0] = c.p;
    const std::string lat = coordinate(field_at(line, c.p), 4, 7);
    next_field(line, c);
    at_field[1] = c.p;
    const char ns = hemisphere(field_at(line, c.p), 'N', 'S');
    next_field(line, c);
    at_field[2] = c.p;
    const std::string lon = coordinate(field_at(line, c.p), 5, 8);
    next_field(line, c);
    at_field[3] = c.p;
    const char ew = hemisphere(field_at(line, c.p), 'E', 'W');
    if (lat.empty() || lon.empty() || ns == '\0' || ew == '\0') c.error = true;
    // The flag may have been set before this call, as the RMC decoder does for status "V"; a
    // well-formed position is then refused as well.
    if (c.error) {
        r.shown = mid(line, at_field[0], 7) + mid(line, at_field[1], 1) + "/" +
                  mid(line, at_field[2], 8) + mid(line, at_field[3], 1);
        return r;
    }
    r.text.reserve(18);
    r.text.append(lat).append(1, ns).append(1, '/').append(lon).append(1, ew);
    return r;
}

TimeField time_field(std::string_view line, FieldCursor& c, const StampDay& day) {
    TimeField t;
    // A missing or malformed time gives the starred stamp but leaves c.error alone, so the
    // position after it can still be used.
    const int comma = c.p > 0 ? instr(c.p, line, ",") : 0;
    if (comma == 0) {
        t.stamp = "*******/";
        return t;
    }
    c.p = comma + 1;
    const std::string_view field = field_at(line, c.p);
    if (!all_digits(field, 4)) {
        t.stamp = "*******/";
        return t;
    }
    const int hour = static_cast<int>(val(left_view(field, 2)));
    // "123519" on UTC day 7 gives "@071235z", eight characters like the starred stamp, so the
    // record columns after it do not shift.
    t.stamp = "@" + zero_pad(utc_day(day, hour), 2) + std::string(left_view(field, 4)) + "z";
    if (all_digits(field, 6)) t.time = left(field, 6);
    return t;
}

Checksum sentence_checksum(std::string_view sentence) {
    const int star = instr(sentence, "*");
    if (star == 0) return Checksum::None;
    unsigned sum = 0;
    // The length star - 2 leaves out both the "$" in column 1 and the "*" itself.
    for (char c : mid_view(sentence, 2, star - 2)) sum ^= static_cast<unsigned char>(c);
    const int hi = hex_value(at(sentence, star + 1));
    const int lo = hex_value(at(sentence, star + 2));
    if (hi < 0 || lo < 0) return Checksum::Bad;
    return static_cast<unsigned>(hi * 16 + lo) == sum ? Checksum::Good : Checksum::Bad;
}

std::string whole_three(std::string_view field) {
    const char c = at(field, 1);
    if (!is_digit(c) && c != '.') return {};
    double v = std::floor(val(field));
    // The negated test also turns a NaN into 0, which a plain v < 0 would let through to the
    // integer cast.
    if (!(v >= 0)) v = 0;
    if (v > 999) v = 999;
    return zero_pad(static_cast<long>(v), 3);
}

// --- The replay's walk -----------------------------------------------------------------

void next_field(FieldWalk& w) {
    if (w.p <= 0 || w.p >= kReach) {
        w.e = true;
        w.p = 1;
        return;
    }
    const int comma = instr(w.p, w.line, ",");
    if (comma == 0) {
        w.e = true;
        return;
    }
    w.p = comma + 1;
    if (at(w.line, w.p) == ',') w.e = true;
}

std::string position_fields(FieldWalk& w) {
    next_field(w);
    std::string text = mid(w.line, w.p, 7);
    next_field(w);
    text += mid(w.line, w.p, 1) + "/";
    next_field(w);
    text += mid(w.line, w.p, 8);
    next_field(w);
    text += mid(w.line, w.p, 1);
    return text;
}

std::string time_field(FieldWalk& w, std::string_view receipt_time, bool pc_zulu,
                       float time_zone) {
    const int comma = instr(w.p, w.line, ",");
    if (comma == 0) return "*******/";
    w.p = comma + 1;
    std::string day = left(receipt_time, 2);
    // With a local PC clock, zone -5 and GPS hour 02 the sum is -3, so receipt day "14" becomes
    // "15".
    if (!pc_zulu && val(mid(w.line, w.p, 2)) + time_zone < 0) {
        int d = static_cast<int>(val(day)) + 1;
        if (d == 32) d = 1;
        day = zero_pad(d, 2);
    }
    return "@" + day + mid(w.line, w.p, 4) + "z";
}

std::string nmea_line_to_record(std::string_view line, std::string_view receipt_time,
                                bool pc_zulu, float time_zone) {
    std::string stamp, position, course_speed;
    FieldWalk w{line};
    if (left_view(line, 6) == "$GPGGA") {
        stamp = time_field(w, receipt_time, pc_zulu, time_zone);
        position = position_fields(w);
    } else if (left_view(line, 6) == "$GPVTG") {
        next_field(w);
        std::string course = mid(line, w.p, 3);
        // Course is the first field and speed the fifth, so four more steps lead from one to the
        // other.
        for (int i = 0; i < 4; ++i) next_field(w);
        std::string speed = mid(line, w.p, 3);
        course_speed = w.e ? "VTG/ERR" : course + "/" + speed;
    } else if (left_view(line, 6) == "$GPRMC") {
        stamp = time_field(w, receipt_time, pc_zulu, time_zone);
        next_field(w);
        if (at(line, w.p) == 'V') return {};
        position = position_fields(w);
        // A second walk with its own flag: an empty speed or course gives "NUL/NUL" without
        // marking the position walk. The sentence has speed first, the record course first.
        FieldWalk cs{line, w.p};
        next_field(cs);
        std::string speed = mid(line, cs.p, 3);
        next_field(cs);
        std::string course = mid(line, cs.p, 3);
        course_speed = cs.e ? "NUL/NUL" : course + "/" + speed;
    }
    // A sentence of another type falls through to here and yields the blanks, the receipt time and
    // a bare "/".
    return space(10) + std::string(receipt_time) + stamp + position + "/" + course_speed;
}

}  // namespace qeva
