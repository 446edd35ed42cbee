// The shared time texts: receipt-time text "DDHHMM ", own time stamp "@DDHHMMz" or "@DDHHMM/",
// and the current hour, taken from the PC clock and turned into zulu time where needed.
#pragma once
#include <string>

namespace qeva {

struct DayHourMinute {
    int day = 0, hour = 0, minute = 0;
};

// Day of month, hour and minute of the DOS date ("MM-DD-YYYY") and time ("HH:MM:SS") texts.
// With to_zulu the time is moved by the zone (hours, west negative) with real calendar
// arithmetic, so the day steps across month and year ends correctly.
DayHourMinute clock_day_hour_minute(const std::string& date_text, const std::string& time_text,
                                    bool to_zulu, double zone_hours);

// "DDHHMM"
std::string ddhhmm(const DayHourMinute& t);

}  // namespace qeva
