// Text positions and decimal degrees: "DDMM.mmN" / "DDDMM.mmW" and back. Longitude is positive
// west, negative east, as everywhere in the program.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct PositionText {
    std::string lat;  // 8 characters, DDMM.mmN
    std::string lon;  // 9 characters, DDDMM.mmW
};

struct RecordPosition {
    float lat = 0;
    float lon = 0;
    char type = ' ';    // report stamp's first character (record column 18)
    char symbol = ' ';  // record column 44
};

// Minute digits beyond the hundredths are dropped, not rounded; minutes that would read 60 are
// the next degree, so -38.0 reads "3800.00S".
PositionText degrees_to_text(float lat, float lon);
// Reads record columns 26-33 and 35-43; blanks end a number, so "3830   N" is 38.5.
RecordPosition text_to_degrees(std::string_view record);
// Whether a record's position texts (columns 26-33 and 35-43) hold a position: degree digits,
// minutes of at most 60 with blanks for unspecified digits, a hemisphere letter, within 90 and
// 180 degrees, and not the 0 N 0 E that stands for no position at all.
bool record_position_usable(std::string_view record);
// val of a record field, read at once when it is only digits with at most one point, blanks
// around them ("38", "59.11", "30   ", "045", the stored forms); any other text goes to val
// itself. The value is val's.
double field_number(std::string_view field);

}  // namespace qeva
