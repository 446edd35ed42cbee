/*
 * Builds the one-line weather text from station records and compares it, without trailing blanks,
 * with a table of expected lines for wind, temperature, rain, dew point and weather-service sites.
 */
#include "sensors/weather_line.h"

#include <gtest/gtest.h>

#include "util/text.h"

namespace qeva::test {
namespace {

std::string record(const std::string& from44) {
    return pad("QQ2BBB    211200 @211200/3900.00N/07630.00W" + from44, 80);
}

TEST(WeatherLine, Texts) {
    struct Case {
        const char* from44;
        bool metric;
        const char* text;
    };
    // Rain digits are a decimal fraction: R05 is 0.5 in, R012 is 0.12 in. Metric turns 12 MPH into
    // 19 KPH and 68 F into 20 C. The literals are split after \xF8 because a following F would
    // join the hex escape.
    const Case cases[] = {
        {"_067/042/T-52/r0016/U-II(remote)", false, " QQ2BBB   067:42 MPH -52\xF8" "F        "},
        {"_090/012/T068/R05/WX rept", false, " QQ2BBB   090:12 MPH 068\xF8" "F 0.5 in"},
        {"_090/012/T068/R012/U-II(auto)", false, " QQ2BBB   090:12 MPH 068\xF8" "F 0.12 in"},
        {"_090/012/T068/D050/WX rept", false, " QQ2BBB   090:12 MPH 068\xF8" "F Dp 050\xF8"},
        {"_090/012/T068/D050/WX rept", true, " QQ2BBB   090: 19 KPH  20C Dp  10\xF8"},
        {"_090/120/T068/WX rept", false, " QQ2BBB   090:120 MPH 068\xF8" "F        "},
        // A weather-service site shows its place; with an observation its weather.
        {"W NWS in BALTIMORE MD", false, " QQ2BBB    BALTIMORE MD"},
        {"W270/010/T045/D038/B992/NWS data", false, " QQ2BBB   270:10 MPH 045\xF8" "F Dp 038\xF8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtrim(weather_line_text(record(c.from44), c.metric)), rtrim(c.text)) << c.from44;
}

}  // namespace
}  // namespace qeva::test
