#include "maps/df_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "maps/map_fixture.h"
#include "maps/map_hooks.h"
#include "maps/projection.h"
#include "maps/station_extension.h"
#include "maps/station_plot.h"

namespace qeva::test {
namespace {

TEST(CoverageRadius, PhgAndDfsTexts) {
    EXPECT_NEAR(coverage_radius("PHG5130", false).miles, 7.95, 0.01);
    EXPECT_NEAR(coverage_radius("PHG3020", false).miles, 4.11, 0.01);
    EXPECT_EQ(coverage_radius("PHG5132", false).direction, 90);
    EXPECT_EQ(coverage_radius("PHG5139", false).direction, 360);  // at most all round
    // Power digit 0 counts 0.8 W; a signal report counts 10 W, or 10 / s^2 for its disc.
    EXPECT_NEAR(coverage_radius("PHG0130", false).miles,
                std::sqrt(2 * 20 * std::sqrt(0.8 * std::pow(10, 0.3) / 20)), 1e-9);
    EXPECT_NEAR(coverage_radius("DFS5130", false).miles, coverage_radius("DFS1130", false).miles, 1e-9);
    EXPECT_GT(coverage_radius("DFS1130", true).miles, coverage_radius("DFS5130", true).miles);
    EXPECT_GT(coverage_radius("DFS0130", true).miles, coverage_radius("DFS1130", true).miles);
}

TEST(BearingLines, PatternsAndColours) {
    EXPECT_EQ(bearing_pattern(0), 0);
    EXPECT_EQ(bearing_pattern(901), 0x0003);
    EXPECT_EQ(bearing_pattern(903), 0x003F);
    EXPECT_EQ(bearing_pattern(907), 0x3FFF);
    EXPECT_EQ(bearing_pattern(408), 0xFFFF);
    EXPECT_EQ(bearing_pattern(9), 0xFFFF);
    const int colours[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
    for (int s = 0; s <= 9; ++s) EXPECT_EQ(signal_colour(s), colours[s]);
}

// View centre 39N 76.5W, range 8 miles; the stations at the centre (320, 175).
class DfPlotTest : public MapTest {
protected:
    Screen& sc = fake.screen;
    void SetUp() override {
        st.maps.centre_lat = 39;
        st.maps.centre_lon = 76.5;
        st.maps.range = 8;
        st.settings.fade = false;
        st.settings.dead_reckoning = false;
        st.tables.stations[0] = pad("QQ0OWN", 80);
    }
    void add(int i, const std::string& call, const std::string& from44,
             const std::string& position = "3900.00N/07630.00W") {
        st.tables.stations[i] = pad(pad(call, 10) + "211200 @211200/" + position + from44, 80);
        st.tables.count = static_cast<float>(std::max(i, static_cast<int>(st.tables.count)));
    }
};

TEST_F(DfPlotTest, CoverageCirclesHaveTheirRadiusInPixels) {
    add(1, "QQ1AAA", "-PHG5130/Home");
    st.maps.coverage_plot = true;
    draw_requested_plot(st, pf);
    plot_all_stations(st, pf);
    // 7.95 miles * 10000 / (51 * 8) = 195 pixels to the right of the station.
    EXPECT_EQ(sc.point(320 + 195, 175), 15);
    EXPECT_NE(sc.point(320 + 185, 175), 15);
    EXPECT_NE(sc.point(320 + 205, 175), 15);
    // Cleared plots draw no circles.
    sc.clear();
    st.maps.coverage_plot = false;
    plot_all_stations(st, pf);
    EXPECT_NE(sc.point(320 + 195, 175), 15);
}

TEST_F(DfPlotTest, ADirectionalStationHasItsCircleMovedThatWay) {
    add(1, "QQ1AAA", "-PHG3022/Home");  // 4.11 miles, best to the east
    st.maps.coverage_plot = true;
    draw_requested_plot(st, pf);
    plot_all_stations(st, pf);
    const double r = 4.11 * 10000 / (51 * 8);
    const Projection pr = make_projection(st.maps, sc);
    const double shift = 4.11 / 3 / 60 / std::cos(39 / 57.2958) * pr.s * pr.kx;
    EXPECT_EQ(sc.point(pixel(320 + shift + r), 175), 15);
    EXPECT_EQ(sc.point(pixel(320 + shift - r), 175), 15);
}

TEST_F(DfPlotTest, AfterADfPlotCoverageCirclesStayButNotForSignalReports) {
    add(1, "QQ1AAA", "-DFS5130/000/000/");
    add(2, "QQ2BBB", "-PHG5130/Home", "3905.00N/07630.00W");
    st.maps.df_plot = 1;
    draw_requested_plot(st, pf);
    EXPECT_EQ(st.df.circle_mode, 3);
    sc.clear();
    plot_all_stations(st, pf);
    const Projection pr = make_projection(st.maps, sc);
    const ScreenPoint p2 = project(pr, 39 + 5 / 60.0, 76.5);
    EXPECT_EQ(sc.point(pixel(p2.x) + 195, pixel(p2.y)), 15);  // the PHG station's circle
    const double r = coverage_radius("DFS5130", false).miles * 10000 / (51 * 8);
    EXPECT_NE(sc.point(pixel(320 + r), 175), 15);  // none for the signal report
}

TEST_F(DfPlotTest, SelectionsAndOrderOfTheDiscs) {
    add(1, "QQ1AAA", "-DFS9130/000/000/");
    add(2, "QQ2BBB", "-DFS1130/000/000/");
    st.maps.df_plot = 2;  // heard only
    draw_requested_plot(st, pf);
    EXPECT_EQ(sc.point(320, 175), signal_colour(9));  // strongest on top
    const double r1 = coverage_radius("DFS1130", true).miles * 10000 / (51 * 8);
    EXPECT_EQ(sc.point(pixel(320 + r1 - 3), 175), signal_colour(1));
    sc.clear();
    add(3, "QQ3CCC", "-DFS0130/000/000/");
    st.maps.df_plot = 3;  // not heard only
    draw_requested_plot(st, pf);
    EXPECT_EQ(sc.point(320, 175), signal_colour(0));
    EXPECT_EQ(sc.point(pixel(320 + r1 - 3), 175), signal_colour(0));
    sc.clear();
    st.maps.df_plot = 1;
    draw_requested_plot(st, pf);
    EXPECT_EQ(sc.point(320, 175), signal_colour(0));  // not heard last, over all
}

TEST_F(DfPlotTest, BearingLinesFromDfStations) {
    add(1, "QQ1AAA", "\\PHG5230/090/903/DF-BRG/QAL");
    plot_all_stations(st, pf);
    // Due east, in yellow, with the pattern 0x003F; 8 * R = 64 miles is far off the screen.
    int yellow = 0;
    for (int x = 330; x < 640; ++x) yellow += sc.point(x, 175) == 14;
    EXPECT_GT(yellow, 100);
    EXPECT_LT(yellow, 250);
    sc.clear();
    st.maps.features.headings = false;
    plot_all_stations(st, pf);
    EXPECT_EQ(count_colour(14), 0);
    sc.clear();
    st.maps.features.headings = true;
    add(1, "QQ1AAA", "\\PHG5230/090/900/DF-BRG/QAL");  // quality 0: no line
    plot_all_stations(st, pf);
    EXPECT_EQ(count_colour(14), 0);
}

TEST_F(DfPlotTest, FadePointsGetTheirBisector) {
    add(1, "(QQ0)A1", "o", "3900.00N/07631.00W");
    add(2, "(QQ0)A2", "o", "3900.00N/07629.00W");
    add(3, "QQ3CCC", "-");
    fade_df_plot(st, pf);
    const Projection pr = make_projection(st.maps, sc);
    const ScreenPoint a = project(pr, 39, 76.5 + 1 / 60.0), b = project(pr, 39, 76.5 - 1 / 60.0);
    int ring = 0;
    for (int y = pixel(a.y) - 8; y < pixel(a.y); ++y) ring += sc.point(pixel(a.x), y) == 15;
    EXPECT_GT(ring, 0);                      // a ring around each point
    EXPECT_GT(count_colour(9), 20);          // the line between them
    EXPECT_GT(count_colour(10), 10);         // the ring at the midpoint
    // The bisector of two points on one parallel runs north-south through the midpoint.
    int white = 0;
    for (int y = 0; y < 150; ++y) white += sc.point(pixel((a.x + b.x) / 2), y) == 15;
    EXPECT_GT(white, 30);
}

}  // namespace
}  // namespace qeva::test
