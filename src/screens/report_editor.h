// The report editor: completes a position record on the prompt line (symbol, course and speed
// or an area shape, DF bearing, comment, day and time) and asks for the operator's yes.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Edits the record; returns "Y" when the operator accepted it (the record then holds the
// edited copy) and "N" otherwise (the record is unchanged).
std::string report_editor(Station& st, Platform& pf, std::string& record);
// A course or speed answer: 1-3 digits, padded to 3 with leading zeros; "" when not such.
std::string three_digits(const std::string& answer);
// The DAY-TIME answer written from column 19: "" the own stamp, "S" the same, "1230z" as
// "001230z", "1230" as "001230".
void apply_day_time(std::string& record, const std::string& answer, const std::string& own_stamp);

}  // namespace qeva
