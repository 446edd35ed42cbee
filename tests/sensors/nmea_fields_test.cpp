// The pure field steps: comma walk, position and time fields, checksum, course/speed numbers.
#include "sensors/nmea_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace qeva {
namespace {

// Positions count from 1 and the cursor starts on a comma. From 7 it moves to 8, the first
// character of the field, and from there past the comma at 13 to 14. The next step lands on 16,
// itself a comma, which marks the field as empty.
TEST(NmeaFields, NextFieldWalksAndFlagsEmptyAndMissingFields) {
    const std::string s = "$GPVTG,054.7,T,,M";
    FieldCursor c{7};
    next_field(s, c);
    EXPECT_EQ(c.p, 8);
    EXPECT_FALSE(c.error);
    next_field(s, c);
    EXPECT_EQ(c.p, 14);
    next_field(s, c);  // the empty magnetic course
    EXPECT_TRUE(c.error);
    FieldCursor end{17};
    next_field(s, end);  // no comma left: p stays
    EXPECT_TRUE(end.error);
    EXPECT_EQ(end.p, 17);
    // A cursor beyond the end of the text is a separate fault from a missing comma: lost is set
    // and p goes back to 1.
    FieldCursor far{100};
    next_field(s, far);
    EXPECT_TRUE(far.lost);
    EXPECT_EQ(far.p, 1);
}

struct PositionCase {
    const char* line;
    const char* text;  // "" when the fields give no position
};

// Minutes come out with exactly two decimals, cut or filled with zeros: 07.038 gives 07.03 and
// 51.1 gives 51.10. A fault in one coordinate rejects both, so a report cannot pair a good
// latitude with a bad longitude.
TEST(NmeaFields, PositionFieldsTakeOnlyWellFormedCoordinates) {
    const PositionCase cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1", "4807.03N/01131.00E"},
        {"$GPGGA,123519,3351.1,S,15112.12345,E,1", "3351.10S/15112.12E"},  // fewer decimals
        {"$GPGGA,123519,0000.,N,00000.,W,1", "0000.00N/00000.00W"},
        {"$GPGGA,123519,4807.038,N,01131.000,E", "4807.03N/01131.00E"},
        {"$GPGGA,123519,,N,01131.000,E,1", ""},              // empty latitude
        {"$GPGGA,123519,4807,N,01131.000,E,1", ""},          // no decimal point
        {"$GPGGA,123519,48A7.038,N,01131.000,E,1", ""},      // not digits
        {"$GPGGA,123519,807.038,N,01131.000,E,1", ""},       // degree digits missing
        {"$GPGGA,123519,4807.038,X,01131.000,E,1", ""},      // hemisphere
        {"$GPGGA,123519,4807.038,N,01131.000,N,1", ""},
        {"$GPGGA,123519,4807.038,N,01131.000,EW,1", ""},
        {"$GPGGA,123519,4807.038,N,01131.000,", ""},         // cut short
        {"$GPGGA,123519,4807.038,N", ""},
    };
    for (const auto& k : cases) {
        // 14 is the comma after the six-digit time, so the first step reaches the latitude.
        FieldCursor c{14};
        const PositionFields r = position_fields(k.line, c);
        EXPECT_EQ(r.text, k.text) << k.line;
        // The error flag and the empty text must agree in both directions, since a caller may test
        // either.
        EXPECT_EQ(c.error, std::string(k.text).empty()) << k.line;
        // A comma in the text would mean that a neighbouring field had leaked into the position.
        EXPECT_EQ(r.text.find(','), std::string::npos);
    }
}

// The stamp holds day, hour and minute for the record; time keeps six digits for setting a clock
// and is empty when the seconds are missing.
struct TimeCase {
    const char* line;
    StampDay day;
    const char* stamp;
    const char* time;
};

// The sentence has a time but no day, so the day comes from the date in StampDay and its zone. At
// zone -5, 02:10 UTC is 21:10 on the local 14th, so the stamp says 15. At zone 1, 23:30 UTC is
// 00:30 on the local 15th, so it says 14. A missing time gives asterisks in the same eight
// columns.
TEST(NmeaFields, TimeFieldStampsTheUtcDay) {
    const TimeCase cases[] = {
        {"$GPGGA,123519,", {1994, 3, 23, -5, true}, "@231235z", "123519"},
        {"$GPGGA,021000,", {2026, 12, 14, -5, false}, "@150210z", "021000"},
        {"$GPGGA,021000.00,", {2026, 11, 30, -5, false}, "@010210z", "021000"},  // month end
        {"$GPGGA,021000,", {2026, 12, 31, -5, false}, "@010210z", "021000"},     // year end
        {"$GPGGA,233000,", {2026, 12, 15, 1, false}, "@142330z", "233000"},      // east
        {"$GPGGA,233000,", {2026, 3, 1, 1, false}, "@282330z", "233000"},        // Feb 28
        {"$GPGGA,120000,", {2026, 12, 15, -5, false}, "@151200z", "120000"},
        {"$GPGGA,1235,", {2026, 12, 15, 0, true}, "@151235z", ""},  // too short to set a clock
        {"$GPGGA,,4807", {2026, 12, 15, 0, true}, "*******/", ""},
        {"$GPGGA", {2026, 12, 15, 0, true}, "*******/", ""},
    };
    for (const auto& k : cases) {
        FieldCursor c{7};
        const TimeField t = time_field(k.line, c, k.day);
        EXPECT_EQ(t.stamp, k.stamp) << k.line;
        EXPECT_EQ(t.time, k.time) << k.line;
    }
}

// The checksum is the exclusive or of the characters between $ and *, written as two hex digits.
// One digit or non-hex characters count as Bad. None is kept apart from Bad because a sentence
// without a checksum can still be decoded.
TEST(NmeaFields, ChecksumOfEitherCaseAndItsFaults) {
    EXPECT_EQ(sentence_checksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"),
              Checksum::Good);
    EXPECT_EQ(sentence_checksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a"),
              Checksum::Good);
    EXPECT_EQ(sentence_checksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B"),
              Checksum::Bad);
    EXPECT_EQ(sentence_checksum("$GPGGA,123519*4"), Checksum::Bad);
    EXPECT_EQ(sentence_checksum("$GPGGA,123519*ZZ"), Checksum::Bad);
    EXPECT_EQ(sentence_checksum("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), Checksum::None);
}

// Fractions are cut, so 359.99 stays 359 and does not become 360. Values too long for three digits
// are held at 999 to keep the columns in place, and text that is no unsigned number gives an empty
// result.
TEST(NmeaFields, CourseAndSpeedAsThreeWholeDigits) {
    EXPECT_EQ(whole_three("084.4"), "084");
    EXPECT_EQ(whole_three("77.52"), "077");
    EXPECT_EQ(whole_three("0.004"), "000");
    EXPECT_EQ(whole_three(".5"), "000");
    EXPECT_EQ(whole_three("359.99"), "359");
    EXPECT_EQ(whole_three("12345"), "999");
    EXPECT_EQ(whole_three(""), "");
    EXPECT_EQ(whole_three("-5"), "");
    EXPECT_EQ(whole_three("T"), "");
}

}  // namespace
}  // namespace qeva
