/*
 * Builds a small map in memory, draws it on the fake screen, and checks pixels, text rows and the
 * view state. Most tests fill slot 0 with polylines or labels, choose a range and redraw; others
 * call zooming, fitting, bearings, label parsing and the map keys directly. The list entry and the
 * slot carry the same map name, and the resolution in points per degree decides how far the view
 * may zoom in and whether the map is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "maps/map_commands.h"
#include "maps/map_draw.h"
#include "maps/map_fixture.h"
#include "maps/map_labels.h"
#include "maps/projection.h"
#include "maps/range_rings.h"

namespace qeva::test {
namespace {

// One map in slot 0 and list entry 1, top-left corner at 40N 78W; the view centre 39.5N 77.5W is
// map point (300, 300).
class MapDrawTest : public MapTest {
protected:
    void SetUp() override {
        // The entry's range of 16384 is above the widest view of 8192, so it does not limit these
        // tests.
        st.maps.list.entries[1] = {pad("TEST", 12), 39.5f, 77.5f, 16384};
        st.maps.list.last_entry = 1;
        st.maps.slots[0].file_name = pad("TEST", 12);
        st.maps.slots[0].top_lat = 40;
        st.maps.slots[0].west_lon = 78;
        st.maps.maps_available = true;
        // With no second page everything is drawn on page 0, the one most of the checks read.
        st.loop.second_page = 0;
        view(1);
        ppd(600);
    }
    void ppd(float c) { st.maps.slots[0].ppd = c; }
    // The cursor goes to the view centre too, so a test that wants it elsewhere moves it
    // afterwards.
    void view(float range) {
        st.maps.centre_lat = 39.5f;
        st.maps.centre_lon = 77.5f;
        st.maps.cursor_lat = 39.5f;
        st.maps.cursor_lon = 77.5f;
        st.maps.range = range;
    }
    // Polylines of (code, points...) through the map point (300, 300).
    void polylines(const std::vector<std::vector<int>>& lines) {
        MapSlot& s = st.maps.slots[0];
        int n = 0;
        for (const auto& l : lines) {
            // Points count from 1. A line starts with a pair of 0 and its code, and its
            // coordinates follow.
            s.points[++n] = {0, static_cast<int16_t>(l[0])};
            for (size_t i = 1; i + 1 < l.size(); i += 2)
                s.points[++n] = {static_cast<int16_t>(l[i]), static_cast<int16_t>(l[i + 1])};
        }
        // The pair with -1 ends the map and is included in the point count.
        s.points[++n] = {0, -1};
        s.point_count = n;
    }
    void draw() { redraw_map(st, pf); }
};

// Zooming past a limit leaves the range as it was. The lower limit depends on the map's detail:
// 0.125 miles at 600 points per degree, 0.03125 at 4800.
TEST_F(MapDrawTest, RangeLimits) {
    view(8192);
    zoom_map(st, pf, 2);
    EXPECT_FLOAT_EQ(st.maps.range, 8192);
    view(0.125f);
    zoom_map(st, pf, 0.5f);
    EXPECT_FLOAT_EQ(st.maps.range, 0.125f);  // points per degree below 2400
    ppd(4800);
    view(0.0625f);
    zoom_map(st, pf, 0.5f);
    EXPECT_FLOAT_EQ(st.maps.range, 0.03125f);
    zoom_map(st, pf, 0.125f);
    EXPECT_FLOAT_EQ(st.maps.range, 0.03125f);
}

TEST_F(MapDrawTest, CoarseMapIsNotDrawnBelowItsResolution) {
    polylines({{3, 290, 300, 310, 300}});
    // 320 / 600 is about 0.53, so 0.5 is just too close for this map and 1 is not.
    view(0.5f);  // below 320 / 600
    draw();
    EXPECT_EQ(count_colour(3), 0);
    view(1);
    draw();
    // The line is 20 map points long, about 353 pixels at this range, so more than 300 means it is
    // drawn solid.
    EXPECT_GT(count_colour(3), 300);
}

TEST_F(MapDrawTest, CodeEightIsDashed) {
    polylines({{8, 290, 300, 310, 300}});
    draw();
    int on = 0, off = 0;
    // These 240 columns lie well inside the line, which runs from about 144 to 496, so the gaps
    // counted are dashes and not its ends.
    for (int x = 200; x < 440; ++x) (fake.screen.point(x, 175) == 8 ? on : off)++;
    EXPECT_GT(on, 80);
    EXPECT_GT(off, 80);
}

TEST_F(MapDrawTest, DimDrawsBrightCodesDark) {
    polylines({{13, 290, 300, 310, 300}});
    st.maps.features.dim = true;
    draw();
    EXPECT_EQ(count_colour(13), 0);
    // The dark colour is the bright code less 8.
    EXPECT_GT(count_colour(5), 300);
}

TEST_F(MapDrawTest, RoadsOffLeavesOnlyTheFirstPixel) {
    polylines({{12, 290, 300, 310, 300, 310, 310}});
    st.maps.features.roads = false;
    draw();
    EXPECT_EQ(count_colour(12, 100), 1);
    // The first point is 10 map points west of the centre: 10 * 16.67 * 1.371 * cos(39.5) is about
    // 176 pixels, so x is 144. It is set before the code is found to be switched off.
    EXPECT_EQ(fake.screen.point(pixel(320 - 10 * (10000.0 / 600) * 1.3714286 * std::cos(39.5 / 57.296)),
                                175),
              12);
}

TEST_F(MapDrawTest, AWaitingKeyStopsTheDrawing) {
    polylines({{3, 290, 300, 310, 300}, {3, 290, 310, 310, 310}});
    fake.keyboard.push("x");
    draw();
    // Drawing stops after the first line's starting pixel, and the second line is not begun.
    EXPECT_EQ(count_colour(3), 1);
    // The key is only noticed, not read, so the main loop still gets it.
    EXPECT_TRUE(fake.keyboard.pending());
}

TEST_F(MapDrawTest, ScaleBarAndFeaturesNotice) {
    // Ranges below one mile are written without a leading zero.
    EXPECT_EQ(scale_bar_text(0.125f), "|<-- .125 Statute Mi -->");
    EXPECT_EQ(scale_bar_text(8192), "|<-- 8192 Statute Mi -->");
    EXPECT_EQ(scale_bar_text(64), "|<-- 64 Statute Mi -->");
    polylines({{3, 290, 300, 310, 300}});
    st.maps.features.roads = false;
    st.maps.features.calls = false;
    draw();
    std::string top = fake.screen.text_row(0, 1);
    // The letters stand in a fixed order, not in the order the features were switched off.
    EXPECT_NE(top.find(" Features OFF = C R "), std::string::npos);
    EXPECT_NE(top.find("  Drawing  TEST"), std::string::npos);
    std::string bottom = fake.screen.text_row(0, 25);
    EXPECT_EQ(mid(bottom, 16, 24), "|<-- 1 Statute Mi -->   ");
    EXPECT_EQ(at(bottom, 40), '|');
    EXPECT_NE(bottom.find("Track Memory is 0% full."), std::string::npos);
    // One redraw counts as one use of the slot.
    EXPECT_FLOAT_EQ(st.maps.slots[0].use_count, 1);
}

TEST_F(MapDrawTest, FitAllStations) {
    // Latitude goes to column 26 and longitude to column 35, as in a stored record.
    auto rec = [](const char* lat, const char* lon) {
        std::string r = pad("QQ1X", 80);
        set_mid(r, 26, lat);
        set_mid(r, 35, lon);
        return r;
    };
    st.tables.stations[1] = rec("3800.00N", "07600.00W");
    st.tables.stations[2] = rec("4000.00N", "07700.00W");
    // If it were counted, latitude 0 would pull the middle of the view down to 20 degrees.
    st.tables.stations[3] = rec("0000.00N", "07900.00W");  // no position: skipped
    st.tables.count = 3;
    FitView v = fit_all_view(st);
    ASSERT_TRUE(v.ok);
    EXPECT_FLOAT_EQ(v.range, 64);
    EXPECT_FLOAT_EQ(v.lat, 39);
    EXPECT_FLOAT_EQ(v.lon, 76.5f);
    // The records are still in the table; the count alone decides that there is nothing to fit.
    st.tables.count = 0;
    EXPECT_FALSE(fit_all_view(st).ok);
}

TEST_F(MapDrawTest, BearingAndDistance) {
    struct Case {
        double lat, lon;
        int bearing;
    } cases[] = {{39.5, 76, 0}, {38.5, 76, 180}, {39, 77, 270}, {39, 75, 90}, {39.5, 77, 302}};
    for (const Case& c : cases)
        EXPECT_EQ(bearing_distance(39, 76, c.lat, c.lon).bearing, c.bearing) << c.lat << " " << c.lon;
    EXPECT_EQ(bearing_distance(39, 76, 39.5, 76).miles, 36);
    view(64);
    // Half a degree north of the centre, the same offset as in the distance check above.
    st.maps.cursor_lat = 40;
    draw_range_rings(st, pf);
    EXPECT_EQ(left(fake.screen.text_row(0, 4), 12), " B/R 000 36m");
}

TEST_F(MapDrawTest, SymbolLabels) {
    // After "$" come the symbol, one hexadecimal digit for the colour and the text, so "C" is 12
    // and not part of the name. A character that is no such digit, like "#", gives colour 0.
    SymbolLabel s = parse_symbol_label("$/CANNAPOLIS");
    EXPECT_TRUE(s.has_symbol);
    EXPECT_EQ(s.code, '/');
    EXPECT_EQ(s.colour, 12);
    EXPECT_EQ(s.text, "ANNAPOLIS");
    EXPECT_EQ(parse_symbol_label("$/7X").colour, 7);
    EXPECT_EQ(parse_symbol_label("$/#X").colour, 0);
    EXPECT_FALSE(parse_symbol_label("PLAIN").has_symbol);
    // x = 400 is where column 51 begins. Nine letters ending in column 49 leave column 50 blank
    // between the label and its point.
    draw_text_at_map_point(st, pf, 400, 140, "$/CANNAPOLIS", 0);
    // Ends just left of x = 400: columns 41..49, row 10.
    EXPECT_EQ(mid(fake.screen.text_row(0, 10), 41, 9), "ANNAPOLIS");
    // Eleven letters need 88 pixels and there are 60, so the label is left out rather than cut.
    draw_text_at_map_point(st, pf, 60, 140, "TOOLONGNAME", 0);  // would start left of the screen
    EXPECT_EQ(trim(fake.screen.text_row(0, 10)).find("TOOLONG"), std::string::npos);
}

TEST_F(MapDrawTest, LabelsShowUpToTheirRange) {
    polylines({{3, 290, 300, 310, 300}});
    MapSlot& s = st.maps.slots[0];
    // A label's last value is the widest range at which it shows. At range 64 the first label is
    // exactly at its limit and the second is past it.
    s.labels[1] = {pad("NEAR", 12), 39.6f, 77.4f, 64};
    s.labels[2] = {pad("FAR", 12), 39.6f, 77.45f, 32};
    s.label_count = 2;
    view(64);
    draw();
    std::string all;
    // The rows are joined so that the check does not depend on where the labels land.
    for (int r = 1; r <= 25; ++r) all += fake.screen.text_row(0, r);
    EXPECT_NE(all.find("NEAR"), std::string::npos);
    EXPECT_EQ(all.find("FAR"), std::string::npos);
}

TEST_F(MapDrawTest, CursorIsDrawnByExclusiveOrAndReadOut) {
    draw();
    EXPECT_TRUE(st.maps.have_cursor);
    EXPECT_EQ(st.maps.cursor_x, 320);
    EXPECT_EQ(st.maps.cursor_y, 175);
    EXPECT_EQ(left(fake.screen.text_row(0, 1), 16), " Rng   1 Miles  ");
    EXPECT_EQ(left(fake.screen.text_row(0, 2), 15), " Lat  39 30   N");
    EXPECT_EQ(left(fake.screen.text_row(0, 3), 15), " Lon 077 30   W");
    int before = count_colour(14);
    // A second exclusive-or restores what was under the cursor. If the old cursor were left
    // standing, the count of its colour would rise. One step to the right raises x and lowers the
    // longitude.
    step_cursor(st, pf, 1, 0, true);
    EXPECT_EQ(count_colour(14), before);  // erased at the old place, drawn at the new
    EXPECT_GT(st.maps.cursor_x, 320);
    EXPECT_LT(st.maps.cursor_lon, 77.5f);
}

TEST_F(MapDrawTest, SavedViewsAndFeatures) {
    // Index 1 holds view 5, so view 7 is index 3, which is still empty.
    st.settings.saved_views[1] = {38, 76, 32};  // view 5
    redraw_at_saved_view(st, pf, 5);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 38);
    EXPECT_FLOAT_EQ(st.maps.range, 32);
    redraw_at_saved_view(st, pf, 7);  // empty: nothing changes
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 38);
    // The key switches a group of features together. Borders stay on when it goes off, and dim is
    // not switched on when it comes back.
    features_key(st, pf, "A");
    EXPECT_FALSE(st.maps.features.all);
    EXPECT_FALSE(st.maps.features.water);
    EXPECT_TRUE(st.maps.features.borders);
    features_key(st, pf, "A");
    EXPECT_TRUE(st.maps.features.water);
    EXPECT_FALSE(st.maps.features.dim);
}

TEST_F(MapDrawTest, BordersDisplayNamesTheMaps) {
    st.maps.list.entries[2] = {pad("SMALL", 12), 39.5f, 77.5f, 0.75f};
    // The new entry counts only once the last entry's number includes it.
    st.maps.list.last_entry = 2;
    map_command_key(st, pf, "B");
    EXPECT_EQ(st.maps.borders_display, BordersDisplay::Borders);
    EXPECT_NE(fake.screen.text_row(0, 24).find(" Showing BORDERS of all MAPS in  MAPLIST.USA"),
              std::string::npos);
    back_to_map(st, pf);
    EXPECT_EQ(st.maps.borders_display, BordersDisplay::Off);
}

TEST_F(MapDrawTest, TwoPagesDrawOnTheMapPage) {
    st.loop.second_page = 1;
    // Both pages start at 0, so finding them at 1 afterwards shows that the redraw switched them.
    fake.screen.set_pages(0, 0);
    draw();
    EXPECT_EQ(fake.screen.draw_page(), 1);
    EXPECT_EQ(fake.screen.display_page(), 1);
    EXPECT_TRUE(st.maps.map_valid);
    fake.screen.set_pages(0, 0);  // a text screen is shown
    back_to_map(st, pf);
    // Leaving the text screen brings the map page back into view.
    EXPECT_EQ(fake.screen.display_page(), 1);
}

}  // namespace
}  // namespace qeva::test
