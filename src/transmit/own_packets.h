// The texts of the station's own packets, built from its records: position report, grid-square
// report, object report and the plain-text position of the AMTOR mode. For example the own record
//   QQ0OWN    211200 @211200/3900.00N/07630.00W-Scenario station
// goes out as ‘@211200/3900.00N/07630.00W-Scenario station’.
#pragma once
#include <string>

namespace qeva {

// Blanks that a short minute text left in the position whose latitude starts at lat_col
// (‘3900.00N/07630   W’) become the digits and point every station reads (‘07630.00W’).
// Text without hemisphere letters in their places is left as it is.
std::string fill_position_blanks(std::string text, int lat_col);
// Own record from column 18, right-trimmed, its position filled as above.
std::string position_text(const std::string& own_record);
// The grid-square form: the bracketed locator of columns 18-25 and the record from column 45.
std::string grid_position_text(const std::string& own_record);
// Whether a new position text differs from the one sent last in what matters: columns 8-41
// (latitude to speed) or anything from column 53 on.
bool position_changed(const std::string& text, const std::string& last_sent);
// Object report of a station-table record: name, "*" for a live ("+") or "_" for a killed
// ("_") own object, then the record from column 19.
std::string object_text(const std::string& record, char mark);
// The plain-text position sent in the AMTOR mode (by send_plain_text), one line:
// ‘QEVA DE QQ0OWN9/211200/3900.00'07630.00(-comment’.
std::string plain_text_position(const std::string& own_record);
// The speed of the own record's course/speed field (0 without one, or with a PHG extension).
double own_speed(const std::string& own_record);

}  // namespace qeva
