/*
 * Checks the text helpers behind operator entry against tables of literal inputs and results:
 * answers laid over a position, the check of the finished text, course and day-time fields, the
 * extension after the symbol, zoom ranges and grid squares. No station is set up; strings and
 * numbers go in and results come out, so no case depends on another. Columns count from 1 in an
 * 80-column record, with the symbol in column 44.
 */
#include "screens/position_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "maps/station_extension.h"
#include "screens/hooked_station.h"
#include "screens/report_editor.h"
#include "screens/station_commands.h"
#include "util/text.h"

namespace qeva {
namespace {

// Latitude fills columns 1-8 and longitude 10-18. A short answer replaces as many characters as it
// has, so "38" leaves "00.00S" standing. An answer longer than its part pushes the rest to the
// right: 18 characters typed as the latitude make a text of 28, which the next test shows being
// refused.
TEST(PositionEntry, AnswersOverwriteTheirPartFromItsFirstColumn) {
    struct Case {
        const char* before;
        const char* answer;
        bool latitude;
        const char* after;
    } cases[] = {
        {"3900.00N/07630.00W", "3859.12N", true, "3859.12N/07630.00W"},
        {"3900.00N/07630.00W", "3859", true, "3859.00N/07630.00W"},      // old hemisphere
        {"3900.00S/07630.00W", "38", true, "3800.00S/07630.00W"},
        {"3900.00N/07630.00W", "07643.21w", false, "3900.00N/07643.21W"},
        {"3900.00N/07630.00W", "", false, "3900.00N/07630.00W"},         // kept
        {"3900.00N/07630.00W", "3859.12N/07643.21W", true, "3859.12N/07643.21W/07630.00W"},
    };
    for (const Case& c : cases) {
        std::string t = c.before;
        apply_position_answer(t, c.answer, c.latitude);
        EXPECT_EQ(t, c.after) << c.answer;
    }
}

TEST(PositionEntry, OnlyWellFormedTextsAreAccepted) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"3859.12N/07643.21W", true},
        {"3859.12S/17643.21E", true},
        {"3859.12N/76430.21W", false},  // no leading zero
        {"3859.12N/7643.21W0", false},
        {"38A9.12N/07643.21W", false},  // not a digit
        {"3859.12X/07643.21W", false},  // hemisphere
        {"3859.12N/07643.21N", false},
        {"3860.00N/07643.21W", false},  // minutes of 60
        {"3859.12N/07660.00W", false},
        {"3859.12N/07643.21W/07630.00W", false},  // grown past 18
        {"3859.12N/07630   W", false},
    };
    for (const Case& c : cases) EXPECT_EQ(position_text_ok(c.text), c.ok) << c.text;
    // The three blanks after the whole minutes become ".00". Unfilled, the same blanks fail the
    // check, as the last case above shows.
    EXPECT_EQ(filled_position_text("3900.00N/07630   W"), "3900.00N/07630.00W");
    EXPECT_TRUE(position_text_ok(filled_position_text("3830   N/07630   W")));
}

TEST(ReportEditor, CourseSpeedAndDayTimeAnswers) {
    EXPECT_EQ(three_digits("90"), "090");
    EXPECT_EQ(three_digits("5"), "005");
    EXPECT_EQ(three_digits("359"), "359");
    // An empty result marks an answer that cannot be a three-column number: too long, a letter O
    // among the digits, or a sign.
    EXPECT_EQ(three_digits("1000"), "");
    EXPECT_EQ(three_digits("9O"), "");
    EXPECT_EQ(three_digits("-5"), "");

    const std::string base = pad("OBJ       211200 +211200/3900.00N/07630.00W/object", 80);
    struct Case {
        const char* answer;
        const char* stamp;  // columns 19-25 afterwards
    } cases[] = {
        {"", "221530z"},       // the own stamp without its "@"
        {"S", "211200/"},
        {"1230z", "001230z"},
        {"1230", "001230/"},   // six characters; column 25 keeps what it had
        {"3112301234Z", "301234Z"},
    };
    // "1230z" gains two zeros to fill columns 19-25, and of "3112301234Z" the last seven
    // characters stay. The length must remain 80 because the fields behind the stamp are found by
    // column.
    for (const Case& c : cases) {
        std::string rec = base;
        apply_day_time(rec, c.answer, "@221530z");
        EXPECT_EQ(mid(rec, 19, 7), c.stamp) << c.answer;
        EXPECT_EQ(length(rec), 80);
    }
}

// Course sits in columns 45-47 and speed in 49-51, each judged alone: "09%" gives 000 while 005 is
// still read. Without an extension the comment starts at column 45, otherwise at 53. A record
// without its own PHG text gets a default by symbol, PHG3020 for ">" and PHG3130 for "-" and "_".
TEST(StationExtension, CourseSpeedAndCommentColumn) {
    struct Case {
        const char* tail;  // record from column 44
        char symbol;
        const char* course;
        const char* speed;
        int comment;
        const char* phg;
    } cases[] = {
        {">090/005/TEST", '>', "090", "005", 53, "PHG3020"},
        {"-Scenario station", '-', "000", "000", 45, "PHG3130"},
        {">000/000", '>', "000", "000", 53, "PHG3020"},
        {">09%/005", '>', "000", "005", 53, "PHG3020"},
        {"-PHG5130 home", '-', "000", "000", 53, "PHG5130"},
        {"_090/010g015t045", '_', "090", "010", 53, "PHG3130"},
        {"\\PHG5130/045/823", '\\', "000", "000", 53, "PHG5230"},
    };
    for (const Case& c : cases) {
        const std::string rec = pad(std::string(43, ' ') + c.tail, 80);
        const StationExtension e = station_extension(rec, c.symbol);
        EXPECT_EQ(e.course, c.course) << c.tail;
        EXPECT_EQ(e.speed, c.speed) << c.tail;
        EXPECT_EQ(e.comment_column, c.comment) << c.tail;
        EXPECT_EQ(e.phg, c.phg) << c.tail;
    }
    const StationExtension area = station_extension(pad(std::string(43, ' ') + "l9131213", 80), 'l');
    EXPECT_EQ(area.speed_value, 1213);  // a "1" in column 48 carries the thousands
}

TEST(HookedStation, ZoomForSymbol) {
    struct Case {
        float range;
        char symbol;
        float want;
    } cases[] = {
        {256, '>', 64}, {2, '>', 8}, {32, '?', 32}, {2, 'c', 1024}, {8192, 'c', 1024},
        {128, 'i', 512}, {2048, 'i', 1024}, {64, 'q', 128}, {1024, 'q', 512},
    };
    // The range is held between limits that depend on the symbol: for ">" 2 rises to 8 and 256
    // falls to 64, while for "c" both ends give 1024.
    for (const Case& c : cases) EXPECT_EQ(zoom_for_symbol(c.range, c.symbol), c.want) << c.symbol;
}

TEST(FindCommand, GridSquareCentres) {
    GridCentre g = grid_square_centre("JN58");
    // West longitude is positive. J is letter 9 counted from 0, so 9 x 20 - 180 = 0, plus 5 x 2
    // for the digit and 1 to the centre: 11 east, stored as -11.
    ASSERT_TRUE(g.ok);
    EXPECT_FLOAT_EQ(g.lat, 48.5f);
    EXPECT_FLOAT_EQ(g.lon, -11);  // 11 E
    g = grid_square_centre("fm19");
    ASSERT_TRUE(g.ok);
    EXPECT_FLOAT_EQ(g.lat, 39.5f);
    EXPECT_FLOAT_EQ(g.lon, 77);
    g = grid_square_centre("FM19la");
    ASSERT_TRUE(g.ok);
    EXPECT_NEAR(g.lat, 39 + 1.25 / 60, 1e-5);
    // The square's west edge is 78; "l" lies eleven steps of 5 minutes east of it, and 2.5 minutes
    // more reach the centre.
    EXPECT_NEAR(g.lon, 78 - 11 * 5.0 / 60 - 2.5 / 60, 1e-4);
    EXPECT_FALSE(grid_square_centre("ZZ99").ok);
    EXPECT_FALSE(grid_square_centre("JNxx").ok);
    EXPECT_FALSE(grid_square_centre("J").ok);
}

}  // namespace
}  // namespace qeva
