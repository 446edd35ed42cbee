// The field steps of an NMEA-0183 sentence: the comma walk, the position fields, the time field,
// the checksum and the course/speed numbers of the live decoder (which checks what it takes),
// and the walk of the replay of NMEA text files with the record a replayed line becomes, which
// takes the columns as they come. Pure: each reads the line and returns what it found.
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

// --- The replay's walk -----------------------------------------------------------------

// A column pointer p (1-based) on a sentence and the error flag e, set and never cleared.
struct FieldWalk {
    std::string_view line;
    int p = 7;  // the "," after a six-character sentence name
    bool e = false;
};

// Next field: p moves to the first character after the next ","; a missing comma, an empty
// field or a pointer out of reach (p <= 0 or p >= 100, then p = 1) sets e.
void next_field(FieldWalk& w);
// From p on the field before the latitude: "DDMM.mmN/DDDMM.mmW" (18 characters of record
// columns 26-43). p is left on the E/W field.
std::string position_fields(FieldWalk& w);
// From p on the "," before the time field: "@" + day + hhmm + "z", or "*******/" when there is
// no "," to find. The day is the receipt-time text's; when the PC clock is local and the hour
// + time zone is negative the UTC date is a day ahead ("32" becomes "01").
std::string time_field(FieldWalk& w, std::string_view receipt_time, bool pc_zulu,
                       float time_zone);

// NMEA line to record (replay of an NMEA text file): ten blanks (no call), the receipt-time
// text, time stamp, position text, "/" and course/speed, each piece empty where the line gives
// none. Empty when an RMC line is marked void.
std::string nmea_line_to_record(std::string_view line, std::string_view receipt_time,
                                bool pc_zulu, float time_zone);

}  // namespace qeva
