// The field steps of an NMEA-0183 sentence, shared by the live decoder and the replay of NMEA
// text files: the comma walk, the position fields, the time field, the checksum and the
// course/speed numbers. Pure: each reads the line and returns what it found.
//   $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// Column pointer p (1-based) and the error flag of one walk. `lost` is set when the walk went
// out of reach (column 100 or more): the caller shows " Can't find comma ".
struct FieldCursor {
    int p = 1;
    bool error = false;
    bool lost = false;
};

// Next field: p moves to the character after the next ","; the error flag is set (never
// cleared) when there is no further "," or the new field is empty.
void next_field(std::string_view line, FieldCursor& c);

// The text of the field starting at column p: up to the next ",", "*" or the line end.
std::string_view field_at(std::string_view line, int p);

// Position fields, from p on the field before the latitude. `text` is the 18 characters
// "DDMM.mmN/DDDMM.mmE" of record columns 26-43, digits filled with "0" where the receiver
// sends fewer decimals. `shown` is what the receiver sent, cut to the same widths, for the bad
// position notice. A field that is empty, not digits with a decimal point, or a hemisphere
// other than N/S or E/W sets the cursor's error flag. p is left on the E/W field.
struct PositionFields {
    std::string text;
    std::string shown;
};
PositionFields position_fields(std::string_view line, FieldCursor& c);

// What the time stamp's day is taken from: the PC's own date, the time zone and whether the PC
// clock keeps UTC.
struct StampDay {
    int year = 2026, month = 1, day = 1;
    float zone = 0;
    bool zulu = false;
};

// Time field, from p on the "," before it. The stamp is "@" + UTC day + hhmm + "z", or
// "*******/" when the field cannot be found or does not start with four digits. `time` is
// the field's hhmmss when it starts with six digits (a time good enough to set the clock by),
// otherwise empty. The UTC day is the PC's date moved on a day when local time is already
// behind UTC's midnight (hour + zone < 0), or back a day when ahead of it (hour + zone >= 24).
struct TimeField {
    std::string stamp;
    std::string time;
};
TimeField time_field(std::string_view line, FieldCursor& c, const StampDay& day);

// The "*hh" checksum of a sentence starting with "$": None when there is no "*", Good when the
// two hex digits (either case) equal the exclusive-or of the characters between "$" and "*",
// Bad otherwise (a wrong, cut or non-hex checksum).
enum class Checksum { None, Good, Bad };
Checksum sentence_checksum(std::string_view sentence);

// A course or speed field as three digits of its whole number ("77.52" -> "077", "0.004" ->
// "000", "084.4" -> "084", above 999 -> "999"); empty when the field does not start with a
// digit or a decimal point.
std::string whole_three(std::string_view field);

}  // namespace qeva
