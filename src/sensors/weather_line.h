// The weather line: a station's wind, temperature and dew point or rain on the top row, or the
// place of a weather-service site.
//   " QQ2BBB   067:42 MPH -52°F        "
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The text from row 1, column 17 for a station record (metric: kilometres per hour and Celsius).
std::string weather_line_text(const std::string& record, bool metric);
// Shows the weather line of station-table entry `entry`, framed in colour 9.
void show_weather_line(Station& st, Platform& pf, int entry);

}  // namespace qeva
