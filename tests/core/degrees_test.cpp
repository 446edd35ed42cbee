#include <gtest/gtest.h>

#include <limits>

#include "core/degrees.h"

namespace qeva {
namespace {

struct LatCase {
    float value;
    const char* text;
};

TEST(DegreesToText, LatitudeMinuteTexts) {
    const LatCase cases[] = {
        {38.9852f, "3859.11N"}, {38.5f, "3830   N"},  {-38.0f, "3760   S"},
        {0.0f, "0000.00N"},     {38.25f, "3815   N"}, {0.0125f, "0000.75N"},
        {0.001f, "0000.06N"},   {-0.5f, "0030   S"},  {5.125f, "0507.5 N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(degrees_to_text(c.value, 0).lat, c.text) << c.value;
    }
}

TEST(DegreesToText, LongitudeWestPositiveEastNegative) {
    EXPECT_EQ(degrees_to_text(0, 76.4852f).lon, "07629.11W");
    EXPECT_EQ(degrees_to_text(0, -122.5f).lon, "12230   E");
    EXPECT_EQ(degrees_to_text(0, 0).lon, "00000.00W");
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

}  // namespace
}  // namespace qeva
