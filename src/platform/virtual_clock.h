// The clock of headless runs: a virtual date and time that moves only when the program sleeps or
// idles (or the harness says so), with a real calendar behind it.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/calendar.h"
#include "platform/clock.h"

namespace qeva {

class VirtualClock : public Clock {
public:
    explicit VirtualClock(DateTime start = DateTime{});
    // Starts again at the given date and time; elapsed() restarts at 0.
    void reset(DateTime start);

    double now() override;
    std::string date_text() override;
    std::string time_text() override;
    void set_time_of_day(double seconds_since_midnight) override;
    // Without a hook both advance by the asked time; with one, the hook decides (by calling
    // advance()) how far the time moves.
    void sleep(double seconds) override;
    void idle(double max_seconds) override;
    double elapsed() override;

    // Moves time on; a positive amount moves it at least one microsecond.
    void advance(double seconds);
    void set_idle_hook(std::function<void(double max_seconds)> hook) { idle_hook_ = std::move(hook); }
    void set_sleep_hook(std::function<void(double seconds)> hook) { sleep_hook_ = std::move(hook); }

private:
    static constexpr int64_t kMicrosPerDay = 86400LL * 1000000;
    int64_t micros_ = 0;          // virtual local time, microseconds since 1970-01-01 00:00
    int64_t elapsed_micros_ = 0;  // advanced since the start
    std::function<void(double)> idle_hook_;
    std::function<void(double)> sleep_hook_;
};

}  // namespace qeva
