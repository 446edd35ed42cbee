#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/degrees.h"
#include "util/text.h"

namespace qeva {
namespace {

struct LatCase {
    float value;
    const char* text;
};

TEST(DegreesToText, LatitudeMinuteTexts) {
    const LatCase cases[] = {
        {38.9852f, "3859.11N"}, {38.5f, "3830   N"},  {-38.0f, "3800.00S"},
        {0.0f, "0000.00N"},     {38.25f, "3815   N"}, {0.0125f, "0000.75N"},
        {0.001f, "0000.06N"},   {-0.5f, "0030   S"},  {5.125f, "0507.5 N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(degrees_to_text(c.value, 0).lat, c.text) << c.value;
    }
}

// A whole or nearly whole number of degrees never reads 60 minutes: other stations refuse
// "01060   E". Near-whole values are one float step away from the whole degree.
TEST(DegreesToText, WholeDegreesInEveryQuadrantHaveNoSixtyMinutes) {
    struct Case {
        float lat, lon;
        const char* lat_text;
        const char* lon_text;
    } cases[] = {
        {11.0f, 11.0f, "1100.00N", "01100.00W"},
        {-11.0f, -11.0f, "1100.00S", "01100.00E"},
        {11.0f, -11.0f, "1100.00N", "01100.00E"},
        {-11.0f, 11.0f, "1100.00S", "01100.00W"},
        {-1.0f, -179.0f, "0100.00S", "17900.00E"},
        {std::nextafter(-11.0f, 0.0f), std::nextafter(-11.0f, 0.0f), "1059.99S", "01059.99E"},
        {std::nextafter(-11.0f, -12.0f), std::nextafter(-11.0f, -12.0f), "1100.00S", "01100.00E"},
        {std::nextafter(11.0f, 0.0f), std::nextafter(11.0f, 0.0f), "1059.99N", "01059.99W"},
        {std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 0.0f), "0100.00N", "00100.00W"},
        {std::nextafter(-1.0f, 0.0f), std::nextafter(-1.0f, 0.0f), "0100.00S", "00100.00E"},
    };
    for (const Case& c : cases) {
        const PositionText t = degrees_to_text(c.lat, c.lon);
        EXPECT_EQ(t.lat, c.lat_text) << c.lat;
        EXPECT_EQ(t.lon, c.lon_text) << c.lon;
    }
}

TEST(DegreesToText, LongitudeWestPositiveEastNegative) {
    EXPECT_EQ(degrees_to_text(0, 76.4852f).lon, "07629.11W");
    EXPECT_EQ(degrees_to_text(0, -122.5f).lon, "12230   E");
    EXPECT_EQ(degrees_to_text(0, 0).lon, "00000.00W");
}

// The minute text is worked out without formatting a float: it must be the text of STR$ (the
// program's number_text) cut to five columns, for minutes that round up into another digit
// (59.9999996 -> 60, 9.9999996 -> 10) as for any other.
TEST(DegreesToText, MinutesAreTheNumberTextOfTheMinutes) {
    auto expected_lat = [](float lat) {
        const float d = std::floor(lat), m = (lat - d) * 60.0f;
        std::string t = ltrim(number_text(m)) + space(5);
        std::string minutes = m >= 10 ? left(t, 5) : m >= 1 ? left("0" + t, 5) : left("00" + t, 5);
        if (left(t, 2) == "60") return zero_pad(static_cast<long>(d) + 1, 2) + "00.00N";
        return zero_pad(static_cast<long>(d), 2) + minutes + "N";
    };
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> lat(0.002f, 89.99f);
    std::vector<float> values;
    for (int i = 0; i < 100000; ++i) values.push_back(lat(rng));
    // Minutes just below a carry into another digit, and the smallest minutes of the plain form.
    for (float m : {9.9999995f, 9.99999905f, 59.9999962f, 0.99999994f, 0.1f, 0.10000001f, 10.0f})
        values.push_back(38.0f + m / 60.0f);
    for (float v : values) {
        const float m = (v - std::floor(v)) * 60.0f;
        if (m < 0.1f) continue;  // the hundredths form
        ASSERT_EQ(degrees_to_text(v, 0).lat, expected_lat(v)) << v;
    }
}

TEST(DegreesToText, KeepsItsWidthForValuesNoFieldCanHold) {
    const float bad[] = {-1e30f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float v : bad) {
        PositionText t = degrees_to_text(v, v);
        EXPECT_EQ(t.lat, "0000.00N");
        EXPECT_EQ(t.lon, "00000.00W");
    }
    EXPECT_EQ(degrees_to_text(150.0f, 1500.0f).lat, "0000.00N");
    EXPECT_EQ(degrees_to_text(150.0f, 1500.0f).lon, "00000.00W");
    EXPECT_EQ(degrees_to_text(99.5f, 150.0f).lat, "9930   N");
    EXPECT_EQ(degrees_to_text(99.5f, 150.0f).lon, "15000.00W");
    EXPECT_EQ(degrees_to_text(0, 179.5f).lon, "17930   W");
}

TEST(TextToDegrees, ReadsRecordColumns) {
    std::string rec = std::string(25, ' ') + "3830   N/07629.11W>";
    RecordPosition p = text_to_degrees(rec);
    EXPECT_FLOAT_EQ(p.lat, 38.5f);
    EXPECT_NEAR(p.lon, 76.48517f, 1e-4);
    EXPECT_EQ(p.symbol, '>');

    std::string south = "QQ2BBB    211200 @092345/3760   s/12230.00e-";
    p = text_to_degrees(south);
    EXPECT_FLOAT_EQ(p.lat, -38.0f);
    EXPECT_FLOAT_EQ(p.lon, -122.5f);
    EXPECT_EQ(p.type, '@');
    EXPECT_EQ(p.symbol, '-');
}

TEST(TextToDegrees, ShortRecordReadsAsNothing) {
    RecordPosition p = text_to_degrees("QQ2BBB");
    EXPECT_EQ(p.lat, 0);
    EXPECT_EQ(p.lon, 0);
}

// The quick field reader must give val's value, to the bit, for every text: every string of up to
// six characters over digits, the point and what ends or breaks a number, and longer ones.
TEST(FieldNumber, IsValForEveryShortText) {
    const std::string alphabet = "0159. -+Ee";
    std::vector<std::string> texts{"", "38", "59.11", "045", "000", "00.00", "99.99", "3830   N",
                                   "1234567", "12345678", "123456789", "0.000000001", "1e5", "..5"};
    std::vector<std::string> level{""};
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> next;
        for (const std::string& t : level)
            for (char ch : alphabet) next.push_back(t + ch);
        level = std::move(next);
        texts.insert(texts.end(), level.begin(), level.end());
    }
    for (const std::string& t : texts) {
        const double want = val(t), got = field_number(t);
        ASSERT_EQ(std::signbit(want), std::signbit(got)) << "'" << t << "'";
        ASSERT_TRUE(want == got || (std::isnan(want) && std::isnan(got))) << "'" << t << "'";
    }
}

// A record's position texts hold a position only when every field is a number within range;
// blanks stand for unspecified digits, and 0 N 0 E is no position.
TEST(RecordPositionUsable, NumbersInRangeOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"3859.11N/07629.11W", true},  {"3830   N/07630   W", true},  // a whole number of minutes
        {"3760   S/07600.00E", true},  {"3859.1 N/07629.1 W", true},  // grid and vague digits
        {"38  .  N/076  .  W", true},  {"3859.11n/07629.11w", true},
        {"9000.00N/18000.00W", true},  {"0000.00N/00001.00W", true},
        {"9000.01N/07629.11W", false}, {"3861.00N/07629.11W", false}, {"3859.11N/18000.01E", false},
        {"38x9.11N/07629.11W", false}, {"3859.1xN/07629.11W", false}, {"3859..1N/07629.11W", false},
        {" 859.11N/07629.11W", false}, {"3859.11X/07629.11W", false}, {"3859.11N/07629.11N", false},
        {"0000.00N/00000.00W", false}, {"00  .  S/000  .  E", false}, {"3859.11N/0762", false},
    };
    for (const auto& [position, usable] : cases)
        EXPECT_EQ(record_position_usable(pad("QQ1AB     211200 !******/" + position, 80)), usable) << position;
}

}  // namespace
}  // namespace qeva
