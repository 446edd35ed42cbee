/*
 * Keeps a program-local time of day on top of the system clock and waits without busy loops. Date
 * and time texts come from CLOCK_REALTIME plus the offset that set_time_of_day adjusts, while
 * elapsed times and wait deadlines use CLOCK_MONOTONIC, which steps of the system time don't
 * touch. Idle waits watch the registered descriptors and those of the source callback, and end
 * early once one has bytes to read.
 */
#include "platform/real_clock.h"

#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "platform/calendar.h"

namespace qeva {

namespace {

// Splits seconds into whole seconds and nanoseconds, so 2.25 becomes 2 s and 250000000 ns;
// negative input becomes zero, since the kernel rejects a negative timespec.
timespec to_timespec(double seconds) {
    if (seconds < 0) seconds = 0;
    timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    if (ts.tv_nsec > 999999999) ts.tv_nsec = 999999999;
    return ts;
}

void sleep_for(double seconds) {
    // A signal cuts nanosleep short with EINTR and leaves the unslept time in rem, which the loop
    // then sleeps.
    timespec req = to_timespec(seconds), rem;
    while (nanosleep(&req, &rem) != 0 && errno == EINTR) req = rem;
}

int bytes_waiting(int fd) {
    int n = 0;
    if (ioctl(fd, FIONREAD, &n) != 0) return 0;
    return n;
}

}  // namespace

double monotonic_seconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

RealClock::RealClock() : start_(monotonic_seconds()) {}

RealClock::Moment RealClock::moment() const {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // The offset goes in before the split into date and time, so the date follows it over
    // midnight: 23:59:30 with an offset of 60 reads 00:00:30 on the next day.
    double t = static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9 + offset_;
    double whole = std::floor(t);
    time_t secs = static_cast<time_t>(whole);
    tm b{};
    if (zulu_) gmtime_r(&secs, &b);
    else localtime_r(&secs, &b);
    int sec = std::min(b.tm_sec, 59);  // a leap second reads as :59
    return Moment{b.tm_hour * 3600.0 + b.tm_min * 60.0 + sec + (t - whole), b.tm_year + 1900,
                  b.tm_mon + 1, b.tm_mday};
}

double RealClock::now() { return moment().time_of_day; }

std::string RealClock::date_text() {
    Moment m = moment();
    return dos_date_text(m.year, m.month, m.day);
}

std::string RealClock::time_text() { return dos_time_text(moment().time_of_day); }

void RealClock::set_time_of_day(double t) {
    offset_ += time_of_day_shift(moment().time_of_day, t);
}

void RealClock::sleep(double seconds) {
    if (seconds > 0) sleep_for(seconds);
}

void RealClock::idle(double max_seconds) {
    double limit = std::min(max_seconds, max_idle_);
    // Written this way round so that NaN returns too, as well as zero and negative limits.
    if (!(limit > 0)) return;
    std::vector<pollfd> set;
    auto add = [&set](int fd) {
        if (fd < 0) return;
        for (const pollfd& p : set)
            if (p.fd == fd) return;
        set.push_back(pollfd{fd, POLLIN, 0});
    };
    for (int fd : fds_) add(fd);
    if (fd_source_)
        for (int fd : fd_source_()) add(fd);

    // Fixed once, so that signals and descriptors that drop out can't lengthen the wait.
    double deadline = monotonic_seconds() + limit;
    while (true) {
        double left = deadline - monotonic_seconds();
        if (left <= 0) return;
        if (set.empty()) {
            sleep_for(left);
            return;
        }
        timespec ts = to_timespec(left);
        int r = ppoll(set.data(), set.size(), &ts, nullptr);
        if (r == 0) return;
        if (r < 0) {
            if (errno == EINTR) continue;
            sleep_for(deadline - monotonic_seconds());
            return;
        }
        bool data = false;
        std::vector<pollfd> keep;
        for (const pollfd& p : set) {
            if (p.revents == 0) keep.push_back(p);
            else if ((p.revents & POLLIN) && bytes_waiting(p.fd) > 0) data = true;
        }
        if (data) return;
        set.swap(keep);
    }
}

double RealClock::elapsed() { return monotonic_seconds() - start_; }

void RealClock::add_fd(int fd) {
    if (fd >= 0 && std::find(fds_.begin(), fds_.end(), fd) == fds_.end()) fds_.push_back(fd);
}

void RealClock::remove_fd(int fd) { fds_.erase(std::remove(fds_.begin(), fds_.end(), fd), fds_.end()); }

}  // namespace qeva
