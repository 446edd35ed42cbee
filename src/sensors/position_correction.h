// PDC mode: the own station at a surveyed position measures the GPS error and corrects the
// positions of other stations by it.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Correct position: for the own station with a reference position, measures the error (with
// the 100-yard warning and the error plot); for any other report, adds the error to its
// position columns 26-33 and 35-43.
void correct_position(Station& st, Platform& pf, std::string& report_line);

}  // namespace qeva
