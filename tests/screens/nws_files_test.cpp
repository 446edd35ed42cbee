/*
 * Checks loading weather station sites around the map cursor and merging observations into them.
 * Sites come first: those inside a box derived from cursor and range get a record in the station
 * table and another in the heard table. Observation lines are then matched to these records by
 * identifier and rewrite their time and text. The tests write small input files, queue the answer
 * to the file name prompt, and compare fixed columns of the records, whose indexes start at 1.
 */
#include "screens/nws_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sensors/sensor_fixture.h"

namespace qeva::test {
namespace {

class NwsFilesTest : public SensorTest {
protected:
    NwsFilesTest() {
        std::filesystem::create_directories(fake.dir / "SYSTEM");
        st.maps.cursor_lat = 39;
        st.maps.cursor_lon = 76.5;
        st.maps.range = 64;
        // Has to match cursor_lat; 57.2958 is the number of degrees in a radian.
        st.maps.cos_lat = static_cast<float>(std::cos(39 / 57.2958));
    }
    void write(const std::string& name, std::initializer_list<const char*> lines) {
        std::ofstream f(fake.dir / name, std::ios::binary);
        for (const char* l : lines) f << l << "\r\n";
    }
    // Three sites, BWI, IAD and PHL, lie inside the fixture's box. The line without coordinates
    // must be passed over without stopping the load.
    void sites() {
        write("SYSTEM/NWSposns.dat", {
                                         "BWI    3911 07640  BALTIMORE MD",
                                         "IAD    3857 07727  DULLES VA",
                                         "PHL    3953 07515  PHILADELPHIA PA",
                                         "ABE    4039 07526  ALLENTOWN PA",   // too far north
                                         "ORF    3654 07612  NORFOLK VA",     // too far south
                                         "CVG    3903 08440  COVINGTON KY",   // too far west
                                         "garbage line",
                                     });
    }
    int count() const { return static_cast<int>(st.tables.count); }
    std::string station(int i) const { return st.tables.stations[i]; }
};

TEST(NwsSiteBox, DegreesAndMinutesAgainstTheBox) {
    const SiteBox box = site_box(39.0, 76.5, 64, std::cos(39 / 57.2958));
    // 64 miles are 64/60 of a degree, so the edges are 37.933 and 40.067 before shortening. The
    // expected values keep two decimals without rounding up, hence 40.06.
    EXPECT_NEAR(box.lat_low, 37.93, 1e-9);
    EXPECT_NEAR(box.lat_high, 40.06, 1e-9);
    EXPECT_TRUE(site_inside("XXX    3859 07640  X", box));
    EXPECT_FALSE(site_inside("XXX    4030 07640  X", box));
    // Longitudes below 100 degrees compare as numbers, whatever their padding.
    EXPECT_TRUE(site_inside("XXX    3859 07700  X", box));
    EXPECT_TRUE(site_inside("XXX    3859 7700   X", box));   // blank padded
    // A letter among the latitude digits rejects the line.
    EXPECT_FALSE(site_inside("XXX    38x9 07700  X", box));
}

TEST_F(NwsFilesTest, SitesInViewGoIntoBothTables) {
    sites();
    load_nws_sites(st, pf);
    ASSERT_EQ(count(), 3);
    // Columns 1 to 44 hold identifier, times, position and symbol, and the remaining 36 the text.
    // The heard record carries the site name without the position.
    EXPECT_EQ(station(1), pad("BWI       211200 *211200/3911.  N/07640.  WW NWS in BALTIMORE MD", 80));
    EXPECT_EQ(left(station(2), 5), "IAD  ");
    EXPECT_EQ(left(station(3), 5), "PHL  ");
    ASSERT_EQ(st.tables.heard_count, 3);
    EXPECT_EQ(rtrim(st.tables.heard[1]), "BWI       211200 *211200/BALTIMORE MD");
    // Loading again rewrites the sites in place.
    load_nws_sites(st, pf);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(st.tables.heard_count, 3);
}

TEST_F(NwsFilesTest, TheRangeIsKeptBetween32And256) {
    sites();
    st.maps.range = 8;
    // The limits are written back to the map's own range, so the change outlasts the load.
    load_nws_sites(st, pf);
    EXPECT_EQ(st.maps.range, 32);
    st.maps.range = 1024;
    load_nws_sites(st, pf);
    EXPECT_EQ(st.maps.range, 256);
}

TEST_F(NwsFilesTest, AFullTableLeavesTheRestOutAndSaysSo) {
    sites();
    // The table takes 78 records, so one place is free. BWI, first in the file, gets it, and IAD
    // and PHL make up the two reported as left out.
    st.tables.count = 77;
    for (int i = 1; i <= 77; ++i) st.tables.stations[i] = pad("QQ" + std::to_string(i), 80);
    const std::string last = station(77);
    load_nws_sites(st, pf);
    EXPECT_EQ(count(), 78);
    EXPECT_EQ(left(station(78), 5), "BWI  ");
    EXPECT_EQ(station(77), last);
    EXPECT_EQ(rtrim(row(st.loop.screen_rows)), "Station table full: 2 NWS sites left out");
}

TEST_F(NwsFilesTest, MissingFilesAreReportedAndChangeNothing) {
    load_nws_sites(st, pf);
    EXPECT_EQ(count(), 0);
    EXPECT_NE(rtrim(row(1)).find("NWSposns.dat-NotFound"), std::string::npos);
    sites();
    load_nws_sites(st, pf);
    fake.type_answers({"OBS.TXT"});
    load_weather_file(st, pf);
    EXPECT_NE(rtrim(row(1)).find("OBS.TXT-NotFound"), std::string::npos);
    // The failed observation load must leave the site text as the first load wrote it.
    EXPECT_EQ(mid(station(1), 44, 9), "W NWS in ");
}

// The wind group 2710 splits into 27 tens of degrees and speed 10, giving 270/010. Temperature and
// dew point follow a fixed 0 unpadded, so 45 becomes T045, 5 becomes T05 and -5 becomes T0-5.
TEST(NwsObservation, Texts) {
    struct Case {
        const char* line;
        const char* text;
    };
    const Case cases[] = {
        {"BWI SA 1350 25 SCT 7 132/45/38/2710/992", "270/010/T045/D038/B992/NWS data"},
        {"BWI SA 1350 132/135/38/2710/992", "NWS Wx garbled..."},  // temperature above 130
        {"BWI SA 1350 132/45/38/3710/992", "NWS Wx garbled..."},   // direction 370
        {"BWI SA 1350 132/45/38/3610/992", "360/010/T045/D038/B992/NWS data"},
        {"BWI SA 1350 132/-5/-8/3610/992", "360/010/T0-5/D0-8/B992/NWS data"},
        {"BWI SA 1350 132/5/38/0000/992", "000/000/T05/D038/B992/NWS data"},
        {"BWI SA 1350 132/45/38", "NWS Wx garbled..."},            // no wind field
    };
    for (const Case& c : cases) {
        const std::string t = observation_text(c.line);
        EXPECT_EQ(rtrim(t), c.text) << c.line;
        // Garbled reports are padded to 36 as well, so they overwrite the old text in columns 45
        // to 80 completely.
        EXPECT_EQ(length(t), 36) << c.line;
    }
}

TEST_F(NwsFilesTest, ObservationsGoIntoTheSiteRecords) {
    sites();
    load_nws_sites(st, pf);
    write("NWSDATA.TXT", {"BWI SA 1350 25 SCT 7 132/45/38/2710/992",
                          "IAD SA 1352 132/135/38/2710/992",
                          "XYZ SA 1355 132/45/38/2710/992"});
    const std::string phl = station(3), phl_heard = st.tables.heard[3];
    // An empty answer selects NWSDATA.TXT.
    fake.type_answers({""});
    load_weather_file(st, pf);
    EXPECT_EQ(station(1),
              pad("BWI       211200 *211350/3911.  N/07640.  WW270/010/T045/D038/B992/NWS data", 80));
    EXPECT_EQ(mid(station(2), 44, 37), "WNWS Wx garbled..." + std::string(19, ' '));
    EXPECT_EQ(station(3), phl);
    EXPECT_EQ(st.tables.heard[3], phl_heard);
    EXPECT_EQ(rtrim(st.tables.heard[1]), "BWI       211200 *211350/SA 25 SCT 7 132/45/38/2710/992");
    // XYZ has no site record, and its report must not create one.
    EXPECT_EQ(count(), 3);
}

TEST_F(NwsFilesTest, WithoutSitesNothingChanges) {
    // No sites are loaded first, so this report has no site record to go into.
    write("NWSDATA.TXT", {"QQ0O SA 1350 132/45/38/2710/992"});
    const std::string before = own();
    fake.type_answers({""});
    load_weather_file(st, pf);
    EXPECT_EQ(own(), before);
}

}  // namespace
}  // namespace qeva::test
