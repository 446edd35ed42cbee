/*
 * Converts between date and time texts, day numbers and seconds of the day, without any shared
 * state. One reader is strict and refuses a bad text, the other takes whatever numbers the fields
 * give.
 */
#include "platform/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "util/text.h"

namespace qeva {

namespace {

// Accepts plain digits alone, so a sign or blank fails. On failure `value` may already hold part
// of the number.
bool digits(std::string_view s, size_t pos, size_t count, int& value) {
    if (pos + count > s.size()) return false;
    value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

bool parse_date_time(std::string_view t, DateTime& out) {
    DateTime d;
    // The length is tested first, which makes the fixed indexes after it valid.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' ||
        t[16] != ':')
        return false;
    if (!digits(t, 0, 4, d.year) || !digits(t, 5, 2, d.month) || !digits(t, 8, 2, d.day) ||
        !digits(t, 11, 2, d.hour) || !digits(t, 14, 2, d.minute) || !digits(t, 17, 2, d.second))
        return false;
    using namespace std::chrono;
    year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)},
                       day{static_cast<unsigned>(d.day)}};
    // The calendar check catches dates such as February 30, and a leap second of 60 is refused
    // too. `out` is written only after this, so a failed call leaves it untouched.
    if (!ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 59) return false;
    out = d;
    return true;
}

int64_t days_from_date(int y, int m, int d) {
    using namespace std::chrono;
    // A day past the month's end runs on into the next: 2026-02-30 counts as March 2. The month
    // must be 1 to 12.
    sys_days sd{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}};
    return sd.time_since_epoch().count();
}

void date_from_days(int64_t n, int& y, int& m, int& d) {
    using namespace std::chrono;
    // Negative numbers work as well: -1 is 1969-12-31.
    year_month_day ymd{sys_days{days{n}}};
    y = static_cast<int>(ymd.year());
    m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

DateTime dos_date_time(std::string_view date_text, std::string_view time_text) {
    // Columns count from 1, so the year of "12-21-2026" starts at 7. No range is checked here.
    auto field = [](std::string_view text, int col, int n) {
        return static_cast<int>(val(mid(text, col, n)));
    };
    DateTime t;
    t.month = field(date_text, 1, 2);
    t.day = field(date_text, 4, 2);
    t.year = field(date_text, 7, 4);
    t.hour = field(time_text, 1, 2);
    t.minute = field(time_text, 4, 2);
    t.second = field(time_text, 7, 2);
    return t;
}

std::string dos_date_text(int y, int m, int d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", m, d, y);
    return buf;
}

std::string dos_time_text(double t) {
    // Negative times become midnight and a full day wraps: 3661.9 gives 01:01:01, 86400 gives
    // 00:00:00.
    long s = static_cast<long>(std::floor(t));
    if (s < 0) s = 0;
    s %= 86400;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

double time_of_day_shift(double from, double to) {
    // The remainder lies within one day either way, so a single correction suffices. From 86390 to
    // 10 it is -86380, which becomes 20; a shift of exactly -43200 turns into +43200.
    double d = std::fmod(to - from, kSecondsPerDay);
    if (d > kSecondsPerDay / 2) d -= kSecondsPerDay;
    if (d <= -kSecondsPerDay / 2) d += kSecondsPerDay;
    return d;
}

}  // namespace qeva
