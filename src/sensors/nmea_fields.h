// The field steps of an NMEA sentence walk (next field, position fields, time field) and the
// record a replayed NMEA text line becomes. Pure: they read the line and return results.
//   $GPRMC,143205,A,3915.00,N,07630.00,W,012,090,211226,,*6A
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// A column pointer p (1-based) on a sentence and the error flag e, set and never cleared.
struct FieldWalk {
    std::string_view line;
    int p = 7;  // the "," after a six-character sentence name
    bool e = false;
};

// Next field: p moves to the first character after the next ","; a missing comma, an empty
// field or a pointer out of reach (p <= 0 or p >= 100, then p = 1) sets e.
void next_field(FieldWalk& w);
// From p on the field before the latitude: "DDMM.mmN/DDDMM.mmW" (18 characters of record
// columns 26-43). p is left on the E/W field.
std::string position_fields(FieldWalk& w);
// From p on the "," before the time field: "@" + day + hhmm + "z", or "*******/" when there is
// no "," to find. The day is the receipt-time text's; when the PC clock is local and the hour
// + time zone is negative the UTC date is a day ahead ("32" becomes "01").
std::string time_field(FieldWalk& w, std::string_view receipt_time, bool pc_zulu,
                       float time_zone);

// NMEA line to record (replay of an NMEA text file): ten blanks (no call), the receipt-time
// text, time stamp, position text, "/" and course/speed, each piece empty where the line gives
// none. Empty when an RMC line is marked void.
std::string nmea_line_to_record(std::string_view line, std::string_view receipt_time,
                                bool pc_zulu, float time_zone);

}  // namespace qeva
