/*
 * Feeds single receiver lines to the parser, which picks the field by the first character and
 * writes it into a shared set of fields; unknown kinds change nothing.
 */
#include "sensors/arnav_receiver.h"

#include <gtest/gtest.h>

namespace qeva {
namespace {

TEST(ArnavLine, EachKindFillsItsField) {
    ArnavFields f;
    f.lon = "07630.00W";
    arnav_line(f, "AN 38 5912");
    arnav_line(f, "BW 076 4321");
    // Dashes stand for no course and become 000.
    arnav_line(f, "C---");
    arnav_line(f, "D012");
    arnav_line(f, "@b 01234");
    arnav_line(f, "@a 99999");  // only "b" is the altitude
    arnav_line(f, "Xjunk");
    EXPECT_EQ(f.lat, "3859.12N");
    EXPECT_EQ(f.lon, "07643.21W");
    EXPECT_EQ(f.course, "000");
    EXPECT_EQ(f.speed, "012");
    EXPECT_EQ(f.altitude, "/A=001234");
    arnav_line(f, "C090");
    EXPECT_EQ(f.course, "090");
    arnav_line(f, "WHOME1 N 38 5800 W 076 4200");
    arnav_line(f, "WHOME2 S 01 0203 E 004 0506");
    EXPECT_EQ(f.waypoint, "HOME2>QEVA:!0102.03S/00405.06EoWayPoint");  // the later one wins
}

TEST(ArnavLine, ShortLinesLeaveShortFields) {
    ArnavFields f;
    arnav_line(f, "A");
    arnav_line(f, "W");
    // The point is added even when no digits came.
    EXPECT_EQ(f.lat, ".");
    EXPECT_EQ(f.waypoint, ">QEVA:!./.oWayPoint");
}

}  // namespace
}  // namespace qeva
