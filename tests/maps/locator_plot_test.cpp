// Locators: Maidenhead squares of the cursor, the own grid report, the national grid reference
// (checked against GMT's transverse Mercator when it is installed) and the CAP overlay.
#include "maps/locator_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <fstream>
#include <vector>

#include "core/station.h"
#include "decode/grid_report.h"
#include "decode/grid_square.h"
#include "core/degrees.h"
#include "maps/cap_grid.h"
#include "maps/national_grid.h"
#include "support/fake_platform.h"
#include "util/text.h"

namespace qeva::test {
namespace {

// Every test gets a fresh fake platform with a SYSTEM folder and the own station as entry 0 of
// both tables. In those records the call fills columns 1 to 10 and the eight-character stamp 18 to
// 25, with the position or the beacon text from 26 on.
class Locators : public testing::Test {
protected:
    FakePlatform fake{"qeva-locators", {"SYSTEM"}};
    Station st;
    void SetUp() override {
        st.tables.stations[0] = pad("QQ0OWN    211200 @211200/3900.00N/07700.00W-", 80);
        st.tables.heard[0] = pad("QQ0OWN    211200 @211200/Beacon text here", 120);
        st.tables.own_stamp = "@211200/";
        st.screen_name = "MAP";
    }
    // Reads the pixel array of page 0 directly: row y starts at y * 640, so the page has to be 640
    // pixels wide.
    int count_colour_on_row(int y, int colour) {
        const uint8_t* px = fake.screen.page_pixels(0);
        int n = 0;
        for (int x = 0; x < 640; ++x) n += px[y * 640 + x] == colour;
        return n;
    }
};

TEST_F(Locators, CursorLocators) {
    // West is positive, so 105 W lies 180 - 105 = 75 degrees east of the date line: 75 / 20 gives
    // field D, the 15 left over / 2 gives square 7, and the last degree * 12 gives subsquare m.
    // Latitude 40 + 90 = 130 gives N, 0 and a.
    EXPECT_EQ(cursor_locator(40.0, 105.0), "DN70ma");
    EXPECT_EQ(cursor_locator(40.0, 104.0), "DN80aa");
    EXPECT_EQ(cursor_locator(51.5, 0.125), "IO91wm");
    // South and east are negative here: 180 + 151.2 = 331.2 gives Q, 5 and o.
    EXPECT_EQ(cursor_locator(-33.9, -151.2), "QF56oc");
}

TEST_F(Locators, WorldSweepDecodesIntoItsOwnSquare) {
    for (double lat = -84.87; lat <= 85; lat += 7.3)
        for (double lon = -176.93; lon <= 177; lon += 11.7) {
            const std::string loc = cursor_locator(lat, lon);
            ASSERT_TRUE(loc[4] >= 'a' && loc[4] <= 'x' && loc[5] >= 'a' && loc[5] <= 'x') << loc;
            PacketLine p;
            p.line = "QQ2BBB>QEVA:[" + loc + "] x";
            // The colon's place counts from 1: six characters of call, the ">" and "QEVA" stand
            // before it.
            p.colon = 12;
            p.call_key = pad("AA", 10);
            const GridSquare g = decode_grid_square(st, fake.pf, p);
            ASSERT_TRUE(g.ok) << loc;
            // The 25 blanks put the position at column 26, its place in a station record.
            const RecordPosition r = text_to_degrees(pad(std::string(25, ' ') + g.position, 80));
            // Within its square (2 x 1 degrees), give or take the sender's spread of less than
            // one subsquare that the decoder adds.
            const double e = 180 - lon, sq_w = 180 - (std::floor(e / 2) * 2 + 1);
            // floor goes down for southern latitudes too: -84.87 lies in the square from -85 to
            // -84, whose middle is -84.5.
            const double sq_lat = std::floor(lat) + 0.5;
            // A subsquare is 2 degrees / 24 = 5 minutes wide and 1 degree / 24 = 2.5 minutes high,
            // hence the two allowances.
            EXPECT_LE(std::fabs(r.lon - sq_w), 1 + 5.0 / 60) << loc << " -> " << r.lon;
            EXPECT_LE(std::fabs(r.lat - sq_lat), 0.5 + 2.5 / 60) << loc << " -> " << r.lat;
        }
}

TEST_F(Locators, GridPlotUsesFieldsOrSquaresAndShowsTheLocator) {
    st.maps.cursor_lat = 40;
    st.maps.cursor_lon = 105;
    st.maps.centre_lat = 40;
    st.maps.centre_lon = 100;
    st.maps.range = 1024;
    grid_square_plot(st, fake.pf);
    const int fields = count_colour_on_row(300, 1);
    EXPECT_EQ(left(fake.screen.text_row(0, 4), 15), " Grid-SQ DN70ma");
    fake.screen.clear();
    // Half the range shows half as many degrees, so lines at an unchanged spacing would get fewer;
    // a higher count means a finer grid.
    st.maps.range = 512;
    grid_square_plot(st, fake.pf);
    const int squares = count_colour_on_row(300, 1);
    EXPECT_GT(fields, 0);
    EXPECT_GT(squares, fields);  // square lines every 2 degrees: more of them
}

TEST_F(Locators, GridPlotEndsForEveryView) {
    for (float range : {0.03125f, 1.0f, 600.0f, 8192.0f})
        for (float lat : {-89.9f, 0.0f, 89.9f}) {
            st.maps.range = range;
            st.maps.centre_lat = lat;
            // So close to 180 degrees, the wider views reach across the date line.
            st.maps.centre_lon = 179.9f;
            grid_square_plot(st, fake.pf);
            cap_overlay(st, fake.pf);
        }
    // Nothing is compared here: the test passes once both drawing loops have come to an end for
    // each view.
    SUCCEED();
}

TEST_F(Locators, GridModePutsTheLocatorInBothOwnRecords) {
    st.maps.cursor_lat = 40;
    st.maps.cursor_lon = 105;
    st.settings.grid_square = true;
    set_own_grid_report(st, fake.pf);
    // "@", six characters of locator and "]" are as long as the stamp they replace, so the columns
    // behind stay put.
    EXPECT_EQ(mid(st.tables.stations[0], 18, 8), "@DN70ma]");
    EXPECT_EQ(mid(st.tables.heard[0], 18, 8), "@DN70ma]");
    // The beacon text of the heard record now follows the position, which ends with its symbol at
    // column 44.
    EXPECT_EQ(mid(st.tables.stations[0], 45, 16), "Beacon text here");
    st.settings.grid_square = false;
    set_own_grid_report(st, fake.pf);
    EXPECT_EQ(mid(st.tables.stations[0], 18, 8), "@211200/");
    EXPECT_EQ(mid(st.tables.heard[0], 18, 8), "@211200/");
}

TEST_F(Locators, NationalGridOverEnglandAndBlankElsewhere) {
    const GridRef g = national_grid_reference(51.5, 0.125);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(left(g.text, 2), "TQ");
    st.maps.cursor_lat = 52.5;
    st.maps.cursor_lon = 1.5;
    locator_readout(st, fake.pf);
    const std::string row = fake.screen.text_row(0, 4);
    EXPECT_EQ(left(row, 5), " NGR ");
    EXPECT_EQ(mid(row, 8, 1), " ");
    EXPECT_EQ(mid(row, 12, 1), " ");
    EXPECT_EQ(st.loop.activity, "in NGR");
    // 61 N has no reference. The row still holds the previous one, so blanks show that it was
    // wiped.
    st.maps.cursor_lat = 61;
    locator_readout(st, fake.pf);
    EXPECT_EQ(left(fake.screen.text_row(0, 4), 15), std::string(15, ' '));
    // South-west of the false origin: blank, not a wrong letter.
    EXPECT_FALSE(national_grid_reference(49.0, 8.0).ok);
}

TEST_F(Locators, NationalGridAgreesWithGmt) {
    if (std::system("command -v gmt >/dev/null 2>&1") != 0) GTEST_SKIP() << "gmt is not installed";
    std::ostringstream in;
    std::vector<std::pair<double, double>> pts;
    for (double lat = 49.5; lat <= 59.5; lat += 0.7)
        for (double lon = -1.8; lon <= 7.8; lon += 0.9) pts.push_back({lat, lon});
    const std::string file = (fake.dir / "pts.txt").string();
    {
        FILE* f = std::fopen(file.c_str(), "w");
        // gmt takes longitude first and east as positive, hence the changed sign.
        for (auto [lat, lon] : pts) std::fprintf(f, "%.6f %.6f\n", -lon, lat);
        // Closing the file writes out its buffer; gmt opens it by name below.
        std::fclose(f);
    }
    const std::string cmd = "gmt mapproject " + file +
                            " -R-9/3/48/61 -Jt-2/49/1:1 -C -F --PROJ_ELLIPSOID=Airy "
                            "--PROJ_SCALE_FACTOR=0.9996012717 --FORMAT_FLOAT_OUT=%.3f 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    int checked = 0;
    for (auto [lat, lon] : pts) {
        double x = 0, y = 0;
        // gmt answers with one line per point, in order. The line is read before a point without a
        // reference is skipped, or the two lists would fall out of step.
        if (std::fscanf(p, "%lf %lf", &x, &y) != 2) break;
        const GridRef g = national_grid_reference(lat, lon);
        if (!g.ok) continue;
        // gmt measures from the true origin, 2 W 49 N; the grid counts from a false origin 400 km
        // west and 100 km north of it.
        EXPECT_NEAR(g.easting, 400000 + x, 1.0) << lat << "," << lon;
        EXPECT_NEAR(g.northing, -100000 + y, 1.0) << lat << "," << lon;
        ++checked;
    }
    pclose(p);
    // Of the 15 * 11 = 165 points more than 100 must be compared, so a gmt run that prints nothing
    // cannot pass.
    EXPECT_GT(checked, 100);
}

TEST_F(Locators, CapOverlayAtThreeRanges) {
    std::ofstream(fake.dir / "SYSTEM" / "CAPGRID.dat")
        << "ALB    36.00 109.0 28 16\r\nPHX    36.00 116.0 28 16\r\n";
    st.maps.centre_lat = 35.5;
    st.maps.centre_lon = 108.5;
    st.maps.cursor_lat = 35.9;
    st.maps.cursor_lon = 108.9;
    st.maps.range = 128;
    st.maps.centre_lat = 32.5;
    st.maps.centre_lon = 102.5;
    cap_overlay(st, fake.pf);
    EXPECT_TRUE(cap_grid_loaded(parse_cap_grid(st.dx.cap_lines)));
    int names = 0;
    // The label's row depends on the projection, so the whole text page is searched.
    for (int r = 1; r <= 25; ++r) names += fake.screen.text_row(0, r).find("ALB") != std::string::npos;
    EXPECT_GT(names, 0);
    fake.screen.clear();
    st.maps.centre_lat = 35.5;
    st.maps.centre_lon = 108.5;
    st.maps.range = 16;
    cap_overlay(st, fake.pf);
    bool cell1 = false;  // the second row's cells 29-31 are in view
    // With 28 cells to a row, cell 29 opens the second one. The leading blank keeps " 30" from
    // matching inside 130 or 230.
    for (int r = 1; r <= 25; ++r) cell1 |= fake.screen.text_row(0, r).find(" 30") != std::string::npos;
    EXPECT_TRUE(cell1);

}

TEST_F(Locators, AHugeCapFileIsReadOnlyUpToItsLimit) {
    {
        std::ofstream out(fake.dir / "SYSTEM" / "CAPGRID.dat");
        // The one useful line comes first, so it survives the cut and the grid still counts as
        // loaded.
        out << "ALB    36.00 109.0 28 16\r\n";
        for (int i = 0; i < 20000; ++i) out << "XXX    10.00 10.0 1 1\r\n";
    }
    st.maps.range = 128;
    cap_overlay(st, fake.pf);
    EXPECT_TRUE(cap_grid_loaded(parse_cap_grid(st.dx.cap_lines)));
    // The filler lines take 23 bytes with their line ends, so 64 KB hold about 2850 of them;
    // dividing by 20 leaves some slack, at 3276.
    EXPECT_LE(st.dx.cap_lines.size(), (64u << 10) / 20);
    EXPECT_NE(fake.screen.text_row(0, 24).find("SYSTEM\\CAPGRID.dat is too big"), std::string::npos)
        << fake.screen.text_row(0, 24);
}

TEST_F(Locators, MissingCapFileIsReportedOnce) {
    st.maps.range = 128;
    cap_overlay(st, fake.pf);
    const int errors = st.loop.error_count;
    // The second call is measured against the count after the first one, so the first may report
    // the missing file.
    cap_overlay(st, fake.pf);
    EXPECT_EQ(st.loop.error_count, errors);
}

}  // namespace
}  // namespace qeva::test
