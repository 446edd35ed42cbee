// Today's report forms through the whole receive loop: each becomes the record of the classic
// layout (table or overlay in column 34, symbol in 44, course/speed in 45-51, altitude as
// "/A=" in the comment), and lines without a position leave no station.
#include <memory>
#include <utility>
#include <vector>

#include "core/degrees.h"
#include "decode/base91_position.h"
#include "decode/decode_fixture.h"
#include "decode/destination_report.h"
#include "decode/later_forms.h"
#include "control/tnc_receive.h"

namespace qeva::test {
namespace {

using LaterForms = ReceiveLoopTest;

// One check on the 80-column record: the text that must stand from column col, counted from 1. The
// text's own length sets how many characters are compared, so {44, "#"} tests one column and
// nothing after it.
struct Columns {
    int col;
    std::string text;
};
struct Example {
    const char* name;
    std::string line;
    // For objects and items this is the name in the report, not the sender's call: QQ6FFF sends
    // FIELDDAY, and shows only as <FFF> at column 76.
    std::string call;            // the entry it must make; its columns below
    std::vector<Columns> columns;  // empty: no entry at all
};

// The example lines, each with the values it must decode to (receipt time 211200).
const std::vector<Example> kExamples = {
    {"a position with =", "QQ1AB>QEVA:=3859.11N/07629.11W-Home, messages welcome", "QQ1AB",
     {{18, "!******/3859.11N/07629.11W-Home"}}},
    {"b overlay table", "QQ2BBB-1>QEVA:!3859.11NS07629.11W#Digi with overlay S", "QQ2BBB-1",
     {{26, "3859.11N"}, {34, "S"}, {35, "07629.11W"}, {44, "#"}}},
    {"c time of day", "QQ3CCC>QEVA:/123456h3859.11N/07629.11W>090/036Moving, time of day", "QQ3CCC",
     {{18, "/211234/3859.11N/07629.11W>090/036"}}},
    {"d compressed moving", "QQ4DDD>QEVA:!/:h_$;/mP>7P;compressed moving", "QQ4DDD",
     {{18, "!******/3859.11N/07629.11W>088/036 compressed moving"}}},
    {"e compressed altitude", "QQ4DDD-2>QEVA:@092345z/4K!!NK`a-H!Scompressed altitude", "QQ4DDD-2",
     {{18, "@092345/5130.00N/00006.00W-/A=001201compressed altitude"}}},
    {"f compressed range", "QQ4DDD-1>QEVA:=S_X**taWX#{?!compressed with range", "QQ4DDD-1",
     {{18, "!******/3351.00SS15112.00E#RNG0020compressed with range"}}},
    {"g destination current", "QQ5EEE-9>SXUY1Q:`h9'\x1e\x1cv>/mobile", "QQ5EEE-9",
     {{18, "@211200/3859.11N/07629.11W>090/020 mobile"}}},
    {"h destination old", "QQ5EEE-7>3351P0,RELAY*:'O(\x1c\x1c\x1c\x1c>/\"54}old fix", "QQ5EEE-7",
     {{18, "@211200/3351.00S/15112.00E>000/000/A=000394old fix (old fix)"}}},
    {"i object", "QQ6FFF>QEVA:;FIELDDAY *092345z3859.11N/07629.11W-Field day site", "FIELDDAY",
     {{18, "*092345/3859.11N/07629.11W-Field day site"}, {76, "<FFF>"}}},
    {"k object compressed", "QQ6FFF>QEVA:;STORM    *092345z\\AX!!:5EE@  !Hurricane", "STORM",
     {{18, "*092345/2530.00N\\08012.00W@Hurricane"}}},
    {"l item", "QQ7GGG>QEVA:)AID#2!3859.11N/07629.11W+First aid", "AID#2",
     {{18, "*211200/3859.11N/07629.11W+First aid"}, {76, "<GGG>"}}},
    {"n void fix", "QQ8HHH>QEVA:$GPRMC,123456,V,,,,,,,211226,,,N*50", "QQ8HHH", {}},
};

TEST_F(LaterForms, EveryExampleGivesItsValues) {
    // The station table is not cleared between examples, so each needs a name no other example
    // uses. A void fix under a call already placed would find the earlier entry instead of
    // "(none)".
    for (const Example& e : kExamples) {
        SCOPED_TRACE(e.name);
        arrive(e.line);
        const std::string rec = record(e.call);
        if (e.columns.empty()) {
            EXPECT_EQ(rec, "(none)");
            continue;
        }
        // A missing entry ends the whole test, because the column checks would have no record to
        // look at; the examples after it are then not run.
        ASSERT_NE(rec, "(none)");
        EXPECT_EQ(length(rec), 80);
        for (const Columns& c : e.columns) EXPECT_EQ(mid(rec, c.col, length(c.text)), c.text) << rec;
    }
}

// A kill keeps an existing entry and rewrites it, with "-" in column 18 and the killing line's
// comment. The first kill must come before FIELDDAY is placed, or it would not show that an
// unknown object stays absent.
TEST_F(LaterForms, ObjectsAndItemsAreKilledAsObjectsAre) {
    arrive("QQ6FFF>QEVA:;FIELDDAY _092350z3859.11N/07629.11W-Field day over");
    EXPECT_EQ(record("FIELDDAY"), "(none)");  // a kill for an object nobody placed
    EXPECT_EQ(st.tnc.disposition, "Kld:");
    arrive("QQ6FFF>QEVA:;FIELDDAY *092345z3859.11N/07629.11W-Field day site");
    arrive("QQ6FFF>QEVA:;FIELDDAY _092350z3859.11N/07629.11W-Field day over");  // j
    EXPECT_EQ(mid(record("FIELDDAY"), 18, 8), "-092350/");
    arrive("QQ7GGG>QEVA:)AID#2!3859.11N/07629.11W+First aid");
    arrive("QQ7GGG>QEVA:)AID#2_3859.11N/07629.11W+First aid closed");  // m
    // An item carries no time of its own, so the entry shows the receipt time 211200, where the
    // object above shows the 092350 it was sent with.
    EXPECT_EQ(mid(record("AID#2"), 18, 8), "-211200/");
    // Columns 45-74 hold the comment and stop short of the sender's tag, which starts at 76.
    EXPECT_EQ(rtrim(mid(record("AID#2"), 45, 30)), "First aid closed");
}

TEST_F(LaterForms, StatusLocatorAndThirdPartyPlaceTheirStation) {
    arrive("QQ9JJJ>QEVA:>FM18lv/-status here");
    const std::string rec = record("QQ9JJJ");
    ASSERT_NE(rec, "(none)");
    EXPECT_EQ(mid(rec, 18, 8), "[FM18LV]");
    const RecordPosition pos = text_to_degrees(rec);
    // FM18lv spans 38.875 to 38.917 north and 77.000 to 77.083 west, so its middle is near 38.90
    // and 77.04. West longitude comes back positive.
    EXPECT_NEAR(pos.lat, 38.90, 0.05);  // within the subsquare FM18lv
    EXPECT_NEAR(pos.lon, 77.04, 0.05);

    // The entry belongs to the source of the inner line. QQ9III only carries it, so it must have
    // no entry from earlier in this test.
    arrive("QQ9III>QEVA:}QQ1XYZ>QEVA,TCPIP,QQ9III*:!3859.11N/07629.11W-third party");
    EXPECT_EQ(mid(record("QQ1XYZ"), 18, 27), "!******/3859.11N/07629.11W-");
    EXPECT_EQ(record("QQ9III"), "(none)");
    // The inner line must itself be a monitored line; its own destination does not matter.
    arrive("QQ9III>QEVA:}no header at all");
    EXPECT_EQ(record("QQ9III"), "(none)");
}

TEST_F(LaterForms, OldObjectFormStillWantsTheMainTable) {
    // The old form has no leading ";". With "/" between the coordinates such a line is stored; the
    // "\" alone makes this one fail, though example k shows that table accepted after ";".
    arrive("QQ2BBB>QEVA:ACCIDENT *092345/3859.11N\\07629.11W>Car fire");
    EXPECT_EQ(record("ACCIDENT"), "(none)");
}

// Lines that carry no usable position leave no entry, and move none that exists.
TEST_F(LaterForms, NoStationWithoutAPosition) {
    // These lines serve twice: first with no entry for QQ1AA, where none may appear, then after a
    // good report, whose coordinates in columns 26-43 must outlast them all.
    const std::vector<std::string> lines = {
        "QQ1AA>QEVA:$GPGSA,A,1,,,,,,,,,,,,,,,*1E",
        "QQ1AA>QEVA:_12211200c220s004g005t077r000p000P000h50b09900",
        "QQ1AA>QEVA:!38x9.11N/07629.11W-not a number",
        "QQ1AA>QEVA:!3899.11N/07629.11W-minutes out of range",
        "QQ1AA>QEVA:!9159.11N/07629.11W-latitude out of range",
        "QQ1AA>QEVA:@092345z0000.00N/00000.00W-no fix",
        "QQ1AA>QEVA:!    .  N/     .  W-blank",
    };
    for (const std::string& l : lines) {
        SCOPED_TRACE(l);
        arrive(l);
        EXPECT_EQ(record("QQ1AA"), "(none)");
    }
    arrive("QQ1AA>QEVA:!3859.11N/07629.11W-home");
    for (const std::string& l : lines) arrive(l);
    EXPECT_EQ(mid(record("QQ1AA"), 26, 18), "3859.11N/07629.11W");
}

TEST_F(LaterForms, RangeFilterLeavesNoEntryBehind) {
    // The near report lies about a mile from the centre and the far one thousands of miles away,
    // so neither result hangs on how the limit itself is rounded.
    st.settings.range_limit = 100;  // miles around the centre
    st.maps.centre_lat = 39;
    st.maps.centre_lon = 76.5f;
    arrive("QQ1AA>QEVA:!5130.00N/00006.00W-far away");
    EXPECT_EQ(record("QQ1AA"), "(none)");
    arrive("QQ1AA>QEVA:!3859.11N/07629.11W-near");
    EXPECT_NE(record("QQ1AA"), "(none)");
}

// Each form cut at every length, and with characters outside its alphabets: never a crash,
// never a station at 0 N 0 E or beyond 90 and 180 degrees.
TEST_F(LaterForms, HostileVariantsNeverStoreABadPosition) {
    std::vector<std::string> lines;
    for (const Example& e : kExamples) lines.push_back(e.line);
    lines.push_back("QQ9JJJ>QEVA:>FM18lv/-status here");
    lines.push_back("QQ9III>QEVA:}QQ1XYZ>QEVA,TCPIP,QQ9III*:!3859.11N/07629.11W-third party");
    std::vector<std::string> variants;
    for (const std::string& l : lines) {
        // The first colon from column 7 on ends the header. Damage starts after it, so the source
        // call and destination stay valid and the decoders are reached.
        const int colon = instr(7, l, ":");
        // The cuts run from one information character up to the uncut line.
        for (int n = colon + 1; n <= length(l); ++n) variants.push_back(left(l, n));
        for (int col = colon + 1; col <= length(l); ++col)
            for (char bad : {'\x01', ' ', '~', '\x7f', 'z', '9', '}'}) {
                // A fresh copy each time keeps the damage to one character. Twenty information
                // characters give 20 cuts and 140 replacements.
                std::string v = l;
                set_mid(v, col, std::string(1, bad));
                variants.push_back(v);
            }
    }
    for (const std::string& v : variants) {
        arrive(v);
        // Entries pile up over the variants, and a damaged object name can add one under a new
        // name, so the whole table is searched, from index 1, after every line.
        for (int i = 1; i <= static_cast<int>(st.tables.count); ++i) {
            const std::string& rec = st.tables.stations[i];
            const RecordPosition pos = text_to_degrees(rec);
            // Only both coordinates at zero mean a lost position; a point on the equator or on the
            // zero meridian is allowed.
            ASSERT_TRUE(pos.lat != 0 || pos.lon != 0) << v << "\n" << rec;
            ASSERT_LE(std::fabs(pos.lat), 90.01f) << v << "\n" << rec;
            ASSERT_LE(std::fabs(pos.lon), 180.01f) << v << "\n" << rec;
        }
    }
}

TEST(Base91Position, KindsOfTheThreeCharactersAfterTheSymbol) {
    struct Case {
        std::string text;
        char table;
        std::string extension;
    };
    // In the first case "7" is 22 above "!", and 22 * 4 gives course 88; "P" is 47 above, and
    // 1.08^47 - 1 gives speed 36. In the second, "H!" is 39 * 91 + 0 = 3549, and 1.002^3549 gives
    // 1201 feet. Table letters a to j stand for the overlay digits 0 to 9.
    const std::vector<Case> cases = {
        {"/:h_$;/mP>7P;", '/', "088/036"},
        {"/4K!!NK`a-H!S", '/', "/A=001201"},
        {"S_X**taWX#{?!", 'S', "RNG0020"},
        {"a_X**taWX#  !", '0', ""},
        {"j_X**taWX#\x01\x01!", '9', ""},  // outside the alphabet: nothing more
    };
    for (const Case& c : cases) {
        const Base91Position p = decode_base91_position(c.text);
        ASSERT_TRUE(p.ok) << c.text;
        EXPECT_EQ(p.table, c.table) << c.text;
        EXPECT_EQ(p.extension, c.extension) << c.text;
    }
    // A bad table or coordinate refuses the whole position, while bad characters after the symbol,
    // as in the last case above, only leave the extension empty.
    EXPECT_FALSE(decode_base91_position("/:h_$;/m").ok);
    EXPECT_FALSE(decode_base91_position("k:h_$;/mP>7P;").ok);
    EXPECT_FALSE(decode_base91_position("/\x7fh_$;/mP>7P;").ok);
}

TEST(DestinationReport, DigitsFlagsAndRanges) {
    // Longitude characters count from 28: "h" is 104 - 28 = 76 degrees, "9" is 29 minutes and "'"
    // is 11 hundredths.
    const std::string info = "`h9'\x1e\x1cv>/mobile";
    // P to Y stand for 0 to 9, so SXUY1Q reads 385911. The letter in fourth place also means
    // north, the digit in fifth adds nothing to the longitude, and the letter in sixth means west.
    DestinationReport r = decode_destination_report("SXUY1Q", info);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text.lat + r.text.lon, "3859.11N07629.11W");
    r = decode_destination_report("SXUY1Z", info);  // unspecified last digit: as vague east-west
    ASSERT_TRUE(r.ok);
    // Z blanks the last latitude digit yet still says west. The same blank is carried into the
    // longitude, so 29.11 becomes "29.1 ".
    EXPECT_EQ(r.text.lat + r.text.lon, "3859.1 N07629.1 W");
    EXPECT_TRUE(decode_destination_report("CXEY1Q", info).ok);  // custom message bits
    EXPECT_FALSE(decode_destination_report("SXUZ1Q", info).ok);  // a digit after a blank
    EXPECT_FALSE(decode_destination_report("SX8Y1Q", info).ok);  // 80 minutes
    // The destination must have six characters, and lower case is not folded to upper.
    EXPECT_FALSE(decode_destination_report("SXUY1", info).ok);
    EXPECT_FALSE(decode_destination_report("SXUY1q", info).ok);
    EXPECT_FALSE(decode_destination_report("SXUY1Q", "`h9'\x1e\x1cv>").ok);  // no table
    EXPECT_FALSE(decode_destination_report("SXUY1Q", "`h9'\x1b\x1cv>/").ok);  // below the alphabet
    EXPECT_FALSE(decode_destination_report("SXUY1Q", "`h9'\x1e\x1cv>a").ok);  // no such table
}

}  // namespace
}  // namespace qeva::test
