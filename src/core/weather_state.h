// What the weather subsystem keeps between reports: the local rain history, the last weather
// text for change detection, and the part of a weather-station line not yet ended.
#pragma once
#include <array>
#include <string>

namespace qeva {

// Rain gauge counter values (hundredths of an inch) saved per 10-minute slot and per hour, so
// that the last hour's and the last 24 hours' rain are differences from the saved values.
struct RainHistory {
    bool started = false;
    std::array<long, 6> ten_minute{};
    int slot = 0;  // current 10-minute slot: the tens digit of the minute
    std::array<long, 25> hourly{};
    int hour = 0;  // current hour slot
    long last_counter = 0;
};

struct WeatherState {
    RainHistory rain;
    std::string last_text;     // the weather text produced last by the own station
    bool reporting_off = false;  // a DF bearing took over the own report for the rest of the run
    std::string station_line;  // weather-station bytes after the last line end
};

// Direction finding: the temporary beam heading, the plotting circle mode and the part of a
// Doppler unit's output not yet ended by a separator.
struct DfState {
    double beam_cancel_time = 0;  // when a temporary hand-entered bearing was set
    bool beam_temporary = false;  // a temporary bearing waits to be cancelled
    // 0 off, 2 while the signal discs are drawn, any other value coverage circles (3 after a
    // DF plot: signal reports get no coverage circle).
    int circle_mode = 0;
    std::string doppler_tail;
};

}  // namespace qeva
