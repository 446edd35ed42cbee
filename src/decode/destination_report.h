// Destination-encoded mobile reports: the latitude, its hemisphere, the longitude offset and
// hemisphere in the six destination characters; longitude, speed, course, symbol and table in
// information columns 2-9 ("`" a current fix, "'" an old one); an optional altitude after them.
// Example line: QQ5EEE-9>SXUY1Q:`h9'\x1e\x1cv>/mobile
#pragma once
#include <string>
#include <string_view>

#include "core/degrees.h"

namespace qeva {

struct DestinationReport {
    bool ok = false;
    PositionText text;  // unspecified latitude digits blank, and as many longitude digits
    char table = '/';
    char symbol = ' ';
    int course = 0;      // degrees
    int speed = 0;       // knots
    bool current_fix = true;
    std::string comment;  // "/A=" and six digits of feet first when an altitude came
};

// dest6: the six characters after ">"; info: the information field from its data type on.
DestinationReport decode_destination_report(std::string_view dest6, std::string_view info);
// Whether the monitored line is such a report: its data type, a six-character destination and
// every field in its alphabet and range.
bool is_destination_report(std::string_view line, int src_end, int colon);

}  // namespace qeva
