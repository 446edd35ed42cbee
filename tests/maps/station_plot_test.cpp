/*
 * Draws made-up station records on the fake screen and reads back pixels, text cells and plot
 * state, to pin down how stamp, symbol, age and remaining text decide what appears. By default a
 * record is received at the current time and lies at the view's centre, so its symbol lands on
 * pixel (320, 175). Most tests hand a single record to draw_station; the last two go through the
 * station table with plot_all_stations and store. Drawing adds to what is on the page, so a test
 * clears it wherever earlier pixels would blur the next check.
 */
#include "maps/station_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/station.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "maps/area_object.h"
#include "maps/dead_reckoning.h"
#include "maps/map_fixture.h"
#include "maps/map_hooks.h"
#include "maps/projection.h"
#include "maps/symbol_filter.h"

namespace qeva::test {
namespace {

// View centre 0.5N 0.5W, range 8: 1250 pixels per degree, 1.3714 across; a minute of latitude
// is about 21 pixels.
class StationPlot : public MapTest {
protected:
    Screen& sc = fake.screen;
    void SetUp() override {
        st.maps.centre_lat = 0.5f;
        st.maps.centre_lon = 0.5f;
        st.maps.range = 8;
        // This is the "now" that ages are counted from: a record received at 211100 is one hour
        // old.
        st.tables.receipt_time = "211200 ";
        // With fading and dead reckoning off, age changes neither colour nor place; tests that
        // need them switch them on.
        st.settings.fade = false;
        st.settings.dead_reckoning = false;
    }
    // A record at `lat` "DDMM.mmN" and `lon` "DDDMM.mmW".
    static std::string rec(const std::string& call, const std::string& stamp, char symbol,
                           const std::string& rest = "", const std::string& received = "211200",
                           const std::string& lat = "0030.00N", const std::string& lon = "00030.00W") {
        // Columns from 1: call 1 to 10, receipt time 11 to 16, stamp 18 to 25, latitude 26 to 33,
        // longitude 35 to 43, symbol 44, free text from 45. A stamp of another length than eight
        // would shift everything behind it.
        return pad(pad(call, 10) + received + " " + stamp + lat + "/" + lon + symbol + rest, 80);
    }
    void plot(const std::string& r, bool mark = false, int mode = kPlotNormal) {
        // The filter comes from st.plot, so a test sets it there before plotting.
        draw_station(st, pf, false, r, mark, st.plot.symbol_filter, 0, mode);
    }
    // Uses the view as it is at the call, so a change of range has to come first.
    ScreenPoint where(double lat, double lon) { return project(make_projection(st.maps, sc), lat, lon); }
    int centre_colour() { return sc.point(320, 175); }
    // The call text at its row and column for a symbol at the screen centre.
    std::string call_text() { return rtrim(sc.text_row(sc.draw_page(), 13).substr(42, 10)); }
};

TEST_F(StationPlot, ColoursTellTheKindOfReport) {
    // `rest` matters as much as the stamp: "@" gives white 15 alone but 7 with "raw" at column 53,
    // and "*" turns from 13 to 10 with "wide" in either case.
    struct Case { std::string stamp; std::string rest; int colour; };
    const Case cases[] = {
        {"@211200/", "", 15},        {"!******/", "", 15},       {"z211200/", "", 15},
        {"*211200/", "", 13},        {"[211200/", "", 7},        {"/211200/", "", 7},
        {"_211200/", "", 8},         {"-211200/", "", 8},        {"+211200/", "", 14},
        {"=211200/", "", 12},        {"@211200/", "        raw", 7},
        {"*211200/", "WIDE", 10},    {"*211200/", "        wide", 10},
    };
    for (const Case& c : cases) {
        sc.clear();
        plot(rec("QQ3AAA", c.stamp, '/', c.rest));
        EXPECT_EQ(centre_colour(), c.colour) << c.stamp << c.rest;
    }
    // In kPlotOld mode the stamp no longer decides: the record that gave 13 above comes out in 1.
    sc.clear();
    plot(rec("QQ3AAA", "*211200/", '/'), false, kPlotOld);
    EXPECT_EQ(centre_colour(), 1);
}

TEST_F(StationPlot, ObjectIsVioletAndKilledObjectGreyWithoutCall) {
    plot(rec("BOAT", "*211200/", '/'));
    EXPECT_EQ(centre_colour(), 13);
    EXPECT_EQ(call_text(), "BOAT");
    EXPECT_EQ(st.loop.activity, "Finished DrwUnit");
    sc.clear();
    plot(rec("BOAT", "-211200/", '/'));
    EXPECT_EQ(centre_colour(), 8);
    EXPECT_EQ(call_text(), "");
}

TEST_F(StationPlot, WeatherStationLightBlueAndGreyWhenOld) {
    // The course of 180 draws its vector south from the centre, so the disc is sampled three
    // pixels to the right and one up.
    auto disc = [&] { return sc.point(323, 174); };  // beside the course vector
    plot(rec("QQ3WX", "@211200/", '_', "180/010g015t045"));
    EXPECT_EQ(disc(), 9);
    st.settings.fade = true;
    sc.clear();
    // Three hours old with fading on: grey, and without its call.
    plot(rec("QQ3WX", "@210900/", '_', "180/010g015t045", "210900"));
    EXPECT_EQ(disc(), 8);
    EXPECT_EQ(call_text(), "");
    sc.clear();
    plot(rec("QQ3WX", "@211100/", '_', "180/010g015t045", "211100"));  // 1 hour: not faded
    EXPECT_EQ(disc(), 9);
}

TEST_F(StationPlot, PositionZeroIsNeverDrawn) {
    plot(rec("QQ3AAA", "@211200/", '/', "", "211200", "0000.00N", "00000.00W"));
    EXPECT_EQ(count_colour(0), sc.width() * sc.height());
    // Even a record that leaves no pixel ends with the activity set.
    EXPECT_EQ(st.loop.activity, "Finished DrwUnit");
    plot(rec("QQ3AAA", "@211200/", '/', "", "211200", "0000.00S", "00000.00E"));
    EXPECT_EQ(count_colour(0), sc.width() * sc.height());
}

TEST_F(StationPlot, MobileFilterShowsCarsNotHouses) {
    st.plot.filter_active = true;
    st.plot.symbol_filter = "DoM";
    plot(rec("CAR", "@211200/", '>'));
    EXPECT_GT(count_colour(15), 0);
    sc.clear();
    plot(rec("HOUSE", "@211200/", '-'));
    EXPECT_EQ(count_colour(15), 0);
    // A marked station is drawn although the filter rejects its symbol.
    plot(rec("HOUSE", "@211200/", '-'), true);  // marked
    EXPECT_GT(count_colour(15), 0);
}

TEST_F(StationPlot, FilterMatchesItsLists) {
    // "DoM" and "DoW" stand for lists of symbols, while a single character such as "#" is compared
    // as it is. An empty filter matches nothing, not even a blank symbol, and "DoL" is not
    // searched for its own letters.
    EXPECT_TRUE(symbol_filter_match("DoM", '\''));
    EXPECT_TRUE(symbol_filter_match("DoM", '^'));   // position 27
    EXPECT_FALSE(symbol_filter_match("DoM", '$'));  // position 28
    EXPECT_TRUE(symbol_filter_match("DoW", '$'));
    EXPECT_TRUE(symbol_filter_match("DoW", 'W'));
    EXPECT_FALSE(symbol_filter_match("DoW", '-'));
    EXPECT_FALSE(symbol_filter_match("DoM", '-'));
    EXPECT_TRUE(symbol_filter_match("#", '#'));
    EXPECT_FALSE(symbol_filter_match("", ' '));
    EXPECT_FALSE(symbol_filter_match("DoL", 'D'));
}

TEST_F(StationPlot, LatestFilterHidesTheGreyOnes) {
    st.plot.filter_active = true;
    st.plot.symbol_filter = "DoL";
    // The "DoL" filter goes by age and needs fading on: the record of 210800 is four hours old and
    // would be grey, so it is left out.
    st.settings.fade = true;
    plot(rec("OLD", "@210800/", '-', "", "210800"));
    EXPECT_EQ(count_colour(8), 0);
    plot(rec("NEW", "@211200/", '-'));
    EXPECT_GT(count_colour(15), 0);
}

TEST_F(StationPlot, StarCommandShowsAllButNamesOnlyMarked) {
    st.plot.filter_active = true;
    st.plot.symbol_filter = "#";
    // After "*" the "#" filter no longer hides the "-" symbol, but the call is written only for a
    // marked station.
    st.ui.last_command = "*";
    plot(rec("PLAIN", "@211200/", '-'));
    EXPECT_GT(count_colour(15), 0);
    EXPECT_EQ(call_text(), "");
    plot(rec("MARKED", "@211200/", '-'), true);
    EXPECT_EQ(call_text(), "MARKED");
}

TEST_F(StationPlot, CourseVectorGrowsWithTheLogOfSpeed) {
    st.maps.features.calls = false;  // the text would cover the vector
    plot(rec("QQ3CAR", "!******/", '>', "090/030/"));
    // A speed of 30 gives 9 * ln(32) = 31.19 pixels, and the cosine of the latitude hardly changes
    // that here. Pixel 25 therefore lies on the vector and 33 beyond its tip.
    const double len = 9 * std::log(32.0) / std::cos(0.5 / 57.296);
    EXPECT_NEAR(len, 31.19, 0.01);
    // last_x is the station and vector_x the tip of its vector; a later erase relies on both ends.
    EXPECT_EQ(st.plot.last_x, 320);
    EXPECT_EQ(st.plot.vector_x, 320 + 31);
    EXPECT_EQ(st.plot.vector_y, 175);
    EXPECT_EQ(sc.point(320 + 31, 175), 15);
    EXPECT_EQ(sc.point(320 + 25, 175), 15);
    EXPECT_EQ(sc.point(320 + 33, 175), 0);

    sc.clear();
    st.maps.features.headings = false;
    plot(rec("QQ3CAR", "!******/", '>', "090/030/"));
    EXPECT_EQ(sc.point(320 + 25, 175), 0);
    // Without a vector the tip falls back on the station itself.
    EXPECT_EQ(st.plot.vector_x, 320);
}

TEST_F(StationPlot, EraseVectorOverdrawsTheLastVectorInBlack) {
    st.maps.features.calls = false;
    plot(rec("QQ3CAR", "!******/", '>', "090/030/"));
    EXPECT_EQ(sc.point(320 + 25, 175), 15);
    // The first call left its vector's ends in st.plot. The new position is a minute, about 21
    // pixels, further north, so its symbol cannot cover the pixel being checked.
    draw_station(st, pf, true, rec("QQ3CAR", "!******/", '>', "000/000/", "211200", "0031.00N"),
                 false, "", 0, kPlotNormal);
    EXPECT_EQ(sc.point(320 + 25, 175), 0);
    EXPECT_GT(count_colour(11), 0);  // drawn in light cyan
}

TEST_F(StationPlot, AreaObjectCarriesShapeColourAndSecondPoint) {
    const std::string r = rec("AREA", "*211200/", 'l', "315/412/");
    // 315 splits into shape 3 and 15, 412 into colour 4 and 12. The offsets are squares over 1500:
    // 15 * 15 / 1500 = 0.15 degrees north and 12 * 12 / 1500 = 0.096 west, west being positive.
    const AreaObject a = area_object(r, 315, 412, 0.5, 0.5, 8);
    EXPECT_EQ(a.shape, 3);
    EXPECT_EQ(a.colour, 4);
    EXPECT_EQ(a.dy, 15);
    EXPECT_EQ(a.dx, 12);
    EXPECT_NEAR(a.lat2 - 0.5, 0.15, 1e-9);
    EXPECT_NEAR(a.lon2 - 0.5, 0.096, 1e-9);
    // The code is the colour followed by the shape: 4 and 3 make 43.
    EXPECT_EQ(a.code(), 43);
    EXPECT_EQ(a.width, 0);

    // At range 8 the apex would be 0.15 * 1250 = 187 pixels up, past the 175 above the centre; at
    // range 32 it is 47.
    st.maps.range = 32;
    plot(r);
    const ScreenPoint apex = where(0.65, 0.596);
    EXPECT_EQ(sc.point(pixel(apex.x), pixel(apex.y)), 4);
    EXPECT_EQ(sc.point(320, 175), 4);
    EXPECT_EQ(count_colour(4) + count_colour(0) + count_colour(13), sc.width() * sc.height());
    EXPECT_EQ(count_colour(15), 0);  // no course vector for an area

    // Shape 6 mirrors the second point east; a "{" gives the corridor width.
    const AreaObject b = area_object(rec("AREA", "*211200/", 'l', "612/412/ {040}"), 612, 412,
                                     0.5, 0.5, 8);
    EXPECT_NEAR(b.lon2 - 0.5, -0.096, 1e-9);
    EXPECT_NEAR(b.width, 40.0 / 8 * 182, 1e-9);
}

TEST_F(StationPlot, DeadReckoningMovesTheStationAlongItsCourse) {
    st.settings.dead_reckoning = true;
    // The course vector would also run east, right over the grey line sampled below.
    st.maps.features.headings = false;
    // At range 8 the half degree east is 0.5 * 1250 * 1.3714 = 857 pixels, off the screen; at 64
    // it is 107, so the sample at 50 lies on the line.
    st.maps.range = 64;
    // 60 knots east for 30 minutes: 30 miles, half a degree of latitude's worth of longitude.
    plot(rec("QQ3CAR", "@211130/", '/', "090/060/"));
    const DegreeOffset o = course_distance_offset(90, 30, 0.5);
    EXPECT_NEAR(o.north, 0, 1e-9);
    EXPECT_NEAR(o.west, -0.5 / std::cos(0.5 / 57.2958), 1e-6);
    const ScreenPoint moved = where(0.5, 0.5 + o.west);
    EXPECT_EQ(sc.point(pixel(moved.x), pixel(moved.y)), 11);
    EXPECT_EQ(sc.point(320, 175 - 2), 15);  // the white ring at the reported position
    EXPECT_EQ(sc.point(320 + 50, 175), 7);   // the grey line to the reckoned one

    sc.clear();
    plot(rec("QQ3CAR", "!******/", '/', "090/060/"));  // no time: nothing to reckon from
    EXPECT_EQ(centre_colour(), 15);
}

TEST_F(StationPlot, AgeUsesTheTimeZoneBetweenZuluAndLocal) {
    st.settings.time_zone = -5;
    // `false` marks a local time and `true` a zulu one; a zone of -5 puts local time five hours
    // behind zulu.
    EXPECT_NEAR(hours_since(st, "211100", false), 1, 1e-9);
    EXPECT_NEAR(hours_since(st, "211655", true), 5.0 / 60, 1e-9);  // 12:00 local is 17:00 zulu
    // Now the receipt time itself is zulu: 12:00 zulu is 07:00 local, five minutes after 06:55.
    st.settings.pc_zulu = -1;
    EXPECT_NEAR(hours_since(st, "210655", false), 5.0 / 60, 1e-9);
    st.settings.pc_zulu = 0;
    st.tables.receipt_time = "010100 ";
    EXPECT_NEAR(hours_since(st, "312300", false), 2, 1e-9);  // over the month's end
    EXPECT_EQ(hours_since(st, "010200", false), 0);           // a future time counts as new
    st.tables.receipt_time = "211200 ";
    // Six and a half days would be 156 hours; ages stop at 48.
    EXPECT_EQ(hours_since(st, "150000", false), 48);
    // The stamp's last character tells its clock: "z" means zulu. A stamp of asterisks holds no
    // time, so it has no age.
    EXPECT_NEAR(*stamp_age(st, rec("X", "@211655z", '/')), 5.0 / 60, 1e-9);
    EXPECT_FALSE(stamp_age(st, rec("X", "!******/", '/')).has_value());
}

TEST_F(StationPlot, CallTextSitsRightOfTheSymbolOnTheGrid) {
    plot(rec("QQ3ABC-12", "@211200/", '/'));
    // Row (175 + 1) / 14 = 12.57 -> 13; column 320 / 8 + 3 = 43.
    EXPECT_EQ(rtrim(sc.text_row(sc.draw_page(), 13).substr(42)), "QQ3ABC-12");
    sc.clear();
    st.maps.features.calls = false;
    plot(rec("QQ3ABC-12", "@211200/", '/'));
    EXPECT_EQ(call_text(), "");
}

TEST_F(StationPlot, CallTextRules) {
    struct Case { char symbol; float range; std::string rest; std::string text; };
    // Symbol and range decide together: "q" has no name at 64 but gets one at 128, while a blank
    // symbol stays nameless even at 8.
    const Case cases[] = {
        {'q', 64, "", ""},      {'q', 128, "", "QQ3ABC"}, {'?', 4, "", ""},
        {'i', 256, "", ""},     {'c', 512, "", "QQ3ABC"}, {' ', 8, "", ""},
        {'m', 64, " {12} x", ""},
    };
    for (const Case& c : cases) {
        sc.clear();
        // The station is the view's centre, so its text cell is the same at every range.
        st.maps.range = c.range;
        plot(rec("QQ3ABC", "@211200/", c.symbol, c.rest));
        EXPECT_EQ(call_text(), c.text) << c.symbol << " at " << c.range;
    }
    // A milepost names its "{...}" text, 16 pixels further left: column (320 - 16) / 8 + 3 = 41.
    sc.clear();
    // At 64, in the table above, the milepost showed no text, so the range goes back to 8.
    st.maps.range = 8;
    plot(rec("QQ3ABC", "@211200/", 'm', " {12} x"));
    EXPECT_EQ(rtrim(sc.text_row(sc.draw_page(), 13).substr(40, 6)), "12");
    // "J" hides the names of stations older than 2 hours.
    sc.clear();
    st.ui.last_command = "J";
    // Three hours old, but fading is off, so it is "J" that removes the name.
    plot(rec("QQ3ABC", "@210900/", '/', "", "210900"));
    EXPECT_EQ(call_text(), "");
}

TEST_F(StationPlot, FarOffStationsDrawNoSymbol) {
    plot(rec("FAR", "@211200/", '/', "", "211200", "4500.00N", "00030.00W"));
    // The whole page is counted, so a stray call text would fail this as well as a symbol.
    EXPECT_EQ(count_colour(0), sc.width() * sc.height());
}

TEST_F(StationPlot, ThreeDHidesStationsAboveTheHorizon) {
    st.maps.three_d = true;
    plot(rec("HIGH", "@211200/", '/', "", "211200", "0055.00N"));  // far north of the centre
    EXPECT_EQ(count_colour(0), sc.width() * sc.height());
    // The same place is drawn once the record carries a height: "/A=004000" puts the symbol on a
    // stick.
    plot(rec("PLANE", "@211200/", '/', "000/000/ /A=004000 x", "211200", "0055.00N"));
    // Stick height 4000 / (10000 * 8) * 292 * 2 = 29.2 pixels above y = 292.
    EXPECT_EQ(sc.point(st.plot.last_x, 292 - 29), 15);
    // 292 - 29.2 = 262.8, rounded to 263: last_y is the top of the stick, where the symbol sits.
    EXPECT_EQ(st.plot.last_y, 263);
}

TEST_F(StationPlot, PlotAllStationsDrawsEveryEntry) {
    st.tables.stations[0] = rec("QQ3OWN", "@211200/", '/');
    st.tables.stations[1] = rec("QQ3ONE", "@211200/", '/', "", "211200", "0031.00N");
    st.tables.stations[2] = rec("QQ3TWO", "@211200/", '/', "", "211200", "0029.00N");
    // count is the highest index in use, not the number of records: entry 0 is the own station, so
    // three are drawn.
    st.tables.count = 2;
    plot_all_stations(st, pf);
    EXPECT_EQ(centre_colour(), 15);
    EXPECT_EQ(sc.point(320, pixel(where(31.0 / 60, 0.5).y)), 15);
    EXPECT_EQ(sc.point(320, pixel(where(29.0 / 60, 0.5).y)), 15);
}

TEST_F(StationPlot, StoreLeavesTheOldPositionInBlue) {
    st.screen_name = "MAP";
    st.loop.second_page = 1;
    sc.set_pages(1, 1);
    // The stored report is ten minutes older than the one handed to store() and one minute of
    // latitude south of it, so the two symbols stay apart.
    st.tables.stations[1] = rec("QQ3CAR", "@211150/", '/', "", "211150");
    st.tables.count = 1;
    st.tables.current = 1;
    sc.set_pages(0, 1);  // drawing left on the text page
    store(st, pf, rec("QQ3CAR", "@211200/", '/', "", "211200", "0031.00N"));
    // store() draws on the map's page 1 and then leaves the draw page as it found it.
    EXPECT_EQ(sc.draw_page(), 0);
    // point() reads the draw page, so page 1 has to be selected before its pixels are checked.
    sc.set_pages(1, 1);
    EXPECT_EQ(centre_colour(), 1);  // the old position
    EXPECT_EQ(sc.point(320, pixel(where(31.0 / 60, 0.5).y)), 15);
    // The new call sits about two text rows higher, so row 13 holds the old one alone.
    EXPECT_EQ(rtrim(sc.text_row(1, 13).substr(42, 10)), "QQ3CAR");  // in blue
    EXPECT_EQ(sc.text_colour_at(1, 13, 43), 1);
}

}  // namespace
}  // namespace qeva::test
