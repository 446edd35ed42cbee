// The own record against gpsd's own decoder on the same sentences: hundreds of fixes from every
// hemisphere, GP, GN and GL talkers, 3 to 5 decimals, whole and fractional seconds. Skipped
// when gpsdecode (gpsd-clients) is not installed.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "sensors/gps_fixture.h"
#include "support/nmea_sample.h"

namespace qeva::test {
namespace {

constexpr const char* kGpsdecode = "/usr/bin/gpsdecode";

// The number after "key": in one JSON report line; NaN when absent.
double json_number(const std::string& line, const std::string& key) {
    // The quotes and the colon belong to the search text, so a longer key that contains this one
    // does not match. They are also the 3 characters skipped after the key.
    const size_t at_key = line.find("\"" + key + "\":");
    // NaN compares unequal to everything, so a missing latitude, longitude, track or speed fails
    // its check and cannot pass as zero.
    if (at_key == std::string::npos) return NAN;
    return std::strtod(line.c_str() + at_key + key.size() + 3, nullptr);
}

std::string json_time(const std::string& line) {  // "hh:mm" of "time":"2026-12-22Thh:mm:ss.sssZ"
    const size_t t = line.find("\"time\":\"");
    // The hour starts 19 characters in: 8 for the key and its quotes, 11 for the date and the T.
    // The colon is dropped, giving 1235 for 12:35 as in record columns 21-24.
    return t == std::string::npos ? "" : line.substr(t + 19, 2) + line.substr(t + 22, 2);
}

// Turns degrees and minutes into signed degrees, south and west negative. For 4807.03N it is 48 +
// 07.03 / 60 = 48.1172. Longitude has three degree digits, which moves minutes and hemisphere one
// place on.
double record_degrees(const std::string& rec, bool latitude) {
    const std::string t = latitude ? mid(rec, 26, 8) : mid(rec, 35, 9);
    const int dd = latitude ? 2 : 3;
    double v = val(left(t, dd)) + val(mid(t, dd + 1, 5)) / 60;
    const char h = at(t, dd + 6);
    return h == 'S' || h == 'W' ? -v : v;
}

using AgainstGpsdecode = GpsTest;

TEST_F(AgainstGpsdecode, PositionTimeCourseSpeedAndAltitudeAgree) {
    if (!std::filesystem::exists(kGpsdecode)) GTEST_SKIP() << "gpsdecode missing: apt-get install gpsd-clients";
    constexpr int kFixes = 400;
    std::mt19937 rng(11);
    std::vector<SampleFix> fixes;
    std::string nmea;
    for (int i = 0; i < kFixes; ++i) {
        SampleFix f = sample_fix(rng, i);
        fixes.push_back(f);
        nmea += sample_rmc(f) + "\r\n" + sample_gga(f) + "\r\n" + sample_vtg(f) + "\r\n";
    }
    const auto dir = fake.dir;
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before gpsdecode reads it.
        std::ofstream(dir / "in.nmea", std::ios::binary) << nmea;
    }
    const std::string cmd = std::string(kGpsdecode) + " < '" + (dir / "in.nmea").string() + "' > '" +
                            (dir / "out.json").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::map<std::string, std::string> reports;  // hhmmss -> TPV line
    std::ifstream in(dir / "out.json");
    for (std::string line; std::getline(in, line);) {
        const size_t t = line.find("\"time\":\"");
        if (line.find("\"class\":\"TPV\"") == std::string::npos || t == std::string::npos) continue;
        // Reports are keyed by whole seconds, and a later report for the same second replaces the
        // earlier one.
        reports[line.substr(t + 19, 2) + line.substr(t + 22, 2) + line.substr(t + 25, 2)] = line;
    }
    // At least 361 of the 400 fixes must have a report, or the loop below could pass by comparing
    // next to nothing.
    ASSERT_GT(reports.size(), static_cast<size_t>(kFixes * 9 / 10));

    int compared = 0;
    for (const SampleFix& f : fixes) {
        const std::string hhmmss = left(nmea_time(f), 6);
        const auto r = reports.find(hhmmss);
        if (r == reports.end()) continue;
        const std::string& tpv = r->second;
        // GGA then VTG, merged; and the RMC on its own.
        st.sensors.position_taken = false;
        // Clearing the pending time and the taken flag keeps the previous fix from blocking this
        // GGA or mixing with it.
        st.sensors.pending_time = 0;
        own(sample_gga(f));
        own(sample_vtg(f));
        // Copied before the RMC is decoded, since that sentence changes the decoder's state again.
        const std::string gga = st.sensors.pending_report;
        const std::string rmc = own(sample_rmc(f));
        const std::string label = sample_gga(f);
        for (const std::string& rec : {gga, rmc}) {
            // The record cuts minutes to two decimals, which loses less than 0.01 minute or
            // 0.00017 degree, so 0.0002 is just wide enough.
            EXPECT_NEAR(record_degrees(rec, true), json_number(tpv, "lat"), 0.0002) << label;
            EXPECT_NEAR(record_degrees(rec, false), json_number(tpv, "lon"), 0.0002) << label;
            EXPECT_EQ(mid(rec, 21, 4), json_time(tpv)) << label;
            EXPECT_EQ(val(mid(rec, 45, 3)), std::floor(json_number(tpv, "track") + 1e-6)) << label;
            // gpsd gives metres per second and the record whole knots. The small addition keeps a
            // rounded value from falling a knot short: 5.144 / 0.514444 is 9.9991, which must
            // count as 10.
            EXPECT_EQ(val(mid(rec, 49, 3)), std::floor(json_number(tpv, "speed") / 0.514444 + 1e-3)) << label;
        }
        // The floor comes before the sign is dropped, so -3.7 m is -12.14 feet, then -13, and is
        // written as 13.
        const double feet = std::fabs(std::floor(json_number(tpv, "altMSL") * 3.2804));
        EXPECT_EQ(mid(gga, 70, 9), "/A=" + zero_pad(static_cast<long>(feet), 6)) << label;
        ++compared;
    }
    EXPECT_GT(compared, kFixes * 9 / 10);
}

}  // namespace
}  // namespace qeva::test
