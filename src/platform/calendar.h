// Calendar arithmetic for the clocks: civil dates to day numbers and back, the DOS date and time
// texts, and the short-way shift between two times of day.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qeva {

struct DateTime {
    int year = 2026, month = 12, day = 21;
    int hour = 12, minute = 0, second = 0;
};

constexpr double kSecondsPerDay = 86400.0;

// "YYYY-MM-DD HH:MM:SS"; false for any other form or an impossible date or time.
bool parse_date_time(std::string_view text, DateTime& out);
// Days since 1970-01-01 of a civil date, and back.
int64_t days_from_date(int year, int month, int day);
void date_from_days(int64_t days, int& year, int& month, int& day);
// "MM-DD-YYYY"
std::string dos_date_text(int year, int month, int day);
// The date and time of the DOS texts "MM-DD-YYYY" and "HH:MM:SS", each field read as val reads
// it (a missing or broken field reads 0).
DateTime dos_date_time(std::string_view date_text, std::string_view time_text);
// "HH:MM:SS" of seconds since midnight (fractions dropped).
std::string dos_time_text(double seconds_since_midnight);
// The shift that takes time of day `from` to `to`, wrapped into (-43200, 43200].
double time_of_day_shift(double from, double to);

}  // namespace qeva
