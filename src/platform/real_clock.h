// The station's clock on Linux: the system time of day (local, or UTC when the PC clock is kept
// in zulu) plus a program-local offset, real sleeps, and idle waits in poll() on the open ports.
#pragma once
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace qeva {

class RealClock : public Clock {
public:
    RealClock();

    double now() override;
    std::string date_text() override;
    std::string time_text() override;
    void set_time_of_day(double seconds_since_midnight) override;
    void sleep(double seconds) override;
    // Waits in poll() for input on the registered descriptors for at most
    // min(max_seconds, max_idle()) s. A descriptor that wakes the wait without bytes to read (a
    // hung-up pty or socket) is dropped for the rest of that wait, so it cannot spin the loop.
    void idle(double max_seconds) override;
    double elapsed() override;
    void set_zulu(bool zulu) override { zulu_ = zulu; }
    bool zulu() const { return zulu_; }
    // Seconds the program's time of day runs ahead of the system clock.
    double offset() const { return offset_; }

    void add_fd(int fd);
    void remove_fd(int fd);
    // Called on every idle() for further descriptors (the open serial ports).
    void set_fd_source(std::function<std::vector<int>()> source) { fd_source_ = std::move(source); }

    static constexpr double kMaxIdle = 0.010;
    // The longest single idle wait (kMaxIdle unless set): input that is not among the
    // descriptors, such as window events, is seen no later than this.
    void set_max_idle(double seconds) { max_idle_ = seconds; }
    double max_idle() const { return max_idle_; }

private:
    struct Moment {
        double time_of_day;
        int year, month, day;
    };
    Moment moment() const;

    bool zulu_ = false;
    double offset_ = 0;
    double start_ = 0;  // monotonic seconds at construction
    std::vector<int> fds_;
    std::function<std::vector<int>()> fd_source_;
    double max_idle_ = kMaxIdle;
};

// Monotonic seconds (CLOCK_MONOTONIC).
double monotonic_seconds();

}  // namespace qeva
