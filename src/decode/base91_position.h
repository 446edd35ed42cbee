// Base-91 compressed positions: 13 characters carrying the symbol table, latitude, longitude,
// symbol and one of course and speed, altitude or radio range, unpacked into the texts of the
// classic layout.
// Example line: QQ4DDD>QEVA:!/:h_$;/mP>7P;compressed moving
#pragma once
#include <string>
#include <string_view>

#include "core/degrees.h"

namespace qeva {

struct Base91Position {
    bool ok = false;
    PositionText text;  // rounded to the hundredth of a minute
    char table = '/';   // "/", "\" or an overlay character "0"-"9", "A"-"Z"
    char symbol = ' ';
    // What the three characters after the symbol carry, as a classic report writes it just after
    // the symbol: "CCC/SSS" (degrees, knots), "RNGnnnn" (miles) or "/A=nnnnnn" (feet); empty
    // when they carry nothing.
    std::string extension;
};

// The 13 characters from the table character on; not ok when they are not a position.
Base91Position decode_base91_position(std::string_view thirteen);
// Whether the 13 characters from the table character on look like a compressed position.
bool is_base91_position(std::string_view text);
// The value of base-91 digits (character code - 33, most significant first).
long base91_value(std::string_view digits);
bool is_base91_digit(char c);
// Text positions of degrees (north and west positive) rounded to the hundredth of a minute,
// as the finer positions of today's forms are best shown.
PositionText rounded_position_text(double lat, double lon);

}  // namespace qeva
