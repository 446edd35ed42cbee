// Lines from a sensor-port device that may end them with CR, LF or CR LF: the bytes read are
// split into complete lines, and what follows the last line end waits for the next read.
//   "*32A0400000010\r\n*32A0400000011\r\n*32A04"  ->  two lines, "*32A04" kept
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

// A line that runs this long without an end is taken as it is (and is then no good record).
constexpr int kSensorLineLimit = 255;

// Appends bytes to tail, returns the complete non-empty lines (without their ends) and leaves the
// unfinished rest in tail.
std::vector<std::string> take_sensor_lines(std::string& tail, std::string_view bytes);

}  // namespace qeva
