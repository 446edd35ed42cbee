#include "platform/virtual_clock.h"

#include <algorithm>
#include <cmath>

namespace qeva {

namespace {

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

VirtualClock::VirtualClock(DateTime start) { reset(start); }

void VirtualClock::reset(DateTime s) {
    micros_ = days_from_date(s.year, s.month, s.day) * kMicrosPerDay +
              (s.hour * 3600LL + s.minute * 60LL + s.second) * 1000000;
    elapsed_micros_ = 0;
}

double VirtualClock::now() {
    int64_t in_day = micros_ - floor_div(micros_, kMicrosPerDay) * kMicrosPerDay;
    return static_cast<double>(in_day) / 1e6;
}

std::string VirtualClock::date_text() {
    int y, m, d;
    date_from_days(floor_div(micros_, kMicrosPerDay), y, m, d);
    return dos_date_text(y, m, d);
}

std::string VirtualClock::time_text() { return dos_time_text(now()); }

void VirtualClock::set_time_of_day(double t) {
    micros_ += std::llround(time_of_day_shift(now(), t) * 1e6);
}

void VirtualClock::advance(double seconds) {
    if (!(seconds > 0)) return;
    // Any wait moves time on, at least by the clock's resolution, as a real sleep does; a
    // caller waiting out a rounding remainder must not wait for ever.
    int64_t us = std::max<int64_t>(1, std::llround(seconds * 1e6));
    micros_ += us;
    elapsed_micros_ += us;
}

void VirtualClock::sleep(double seconds) {
    if (sleep_hook_) sleep_hook_(seconds);
    else advance(seconds);
}

void VirtualClock::idle(double max_seconds) {
    if (idle_hook_) idle_hook_(max_seconds);
    else advance(max_seconds);
}

double VirtualClock::elapsed() { return static_cast<double>(elapsed_micros_) / 1e6; }

}  // namespace qeva
