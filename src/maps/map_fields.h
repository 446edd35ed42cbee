// Comma-separated fields of the map list and map file lines: blanks around a field and double
// quotes around a name are dropped; a missing field is empty (and reads as 0).
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// Field n (1-based) of a comma-separated line.
std::string field_text(std::string_view line, int n);
double field_number(std::string_view line, int n);
// Everything after the first comma, blanks around it removed (the free text after a number).
std::string text_after_first_comma(std::string_view line);

}  // namespace qeva
