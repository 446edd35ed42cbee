// The PC clock: seconds since midnight, DOS date and time texts, and waiting.
// RealClock reads the system clock; VirtualClock advances only when the program sleeps or idles.
#pragma once
#include <functional>
#include <string>

namespace qeva {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, like BASIC's TIMER; goes back to 0 at midnight.
    virtual double now() = 0;
    // "MM-DD-YYYY"
    virtual std::string date_text() = 0;
    // "HH:MM:SS"
    virtual std::string time_text() = 0;
    // Moves the program's own time of day (GPS time sync); never the system clock. The shift is
    // taken the short way round, so a sync across midnight also moves the date.
    virtual void set_time_of_day(double seconds_since_midnight) = 0;
    // Blocks (or, virtually, advances) for the given seconds.
    virtual void sleep(double seconds) = 0;
    // Called when a pass of the program found nothing to do: waits at most max_seconds for
    // input on a port, a key or a window event. Never busy-waits.
    virtual void idle(double max_seconds) = 0;
    // Monotonic seconds since the clock was made; unaffected by midnight or set_time_of_day.
    // Implementations override this; the fallback only serves minimal test doubles.
    virtual double elapsed() { return now(); }
    // The PC clock keeps UTC rather than local time (the zulu setting). Ignored where the time
    // of day is not taken from the system.
    virtual void set_zulu(bool) {}
};

}  // namespace qeva
