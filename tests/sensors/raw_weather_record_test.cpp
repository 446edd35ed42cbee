#include "sensors/raw_weather_record.h"

#include <gtest/gtest.h>

#include "util/text.h"

namespace qeva::test {
namespace {

struct RawCase {
    const char* record;  // with the character before the record
    const char* text;    // up to the source
};

TEST(RawWeatherRecord, ReceivedRecordsGiveWindTemperatureAndTheRawCounter) {
    const RawCase cases[] = {
        {":*32A0400000010", "_067/042/T-52/r0016"},  // 3 x 22.5 floored, 2A, 04 - 56, 0010
        {":*0010000000000", "_360/001/T-56/r0000"},  // digit 0 is north, never "000"
        {":#F5058xxxx270F", "_337/050/T032/r9999"},  // "#": 80 km/h is 50 mph
        {":*Z??zz????????", "_360/000/T-56/r0000"},  // other characters count 0
        {":*8FFFF", "_180/255/T199/r0000"},          // a short record reads the rest as 0
    };
    for (const RawCase& c : cases) {
        RainHistory rain;
        const RawWeather w = decode_raw_record(c.record, kReceivedRecord, rain, 0, 0);
        EXPECT_EQ(w.text, std::string(c.text) + "/U-II(auto)        ") << c.record;
        EXPECT_FALSE(rain.started) << c.record;
    }
}

TEST(RawWeatherRecord, NoRainGaugeGivesNoRainField) {
    RainHistory rain;
    EXPECT_EQ(decode_raw_record("\n*32A0400000010", 0, rain, 0, 12).text,
              "_067/042/T-52/U-II(auto)        ");
}

// The local gauge counts hundredths (100) or tenths (10 counts per hundredth times 10).
TEST(RawWeatherRecord, LocalRainIsKeptInTenMinuteAndHourlySlots) {
    RainHistory rain;
    auto rain_field = [&](long counter, int minute, int hour, float calibration = 100) {
        const std::string rec = "\n*32A04000" + std::string("0") + [&] {
            static const char* hex = "0123456789ABCDEF";
            std::string s;
            for (int shift = 12; shift >= 0; shift -= 4) s += hex[(counter >> shift) & 15];
            return s;
        }();
        const std::string text = decode_raw_record(rec, calibration, rain, minute, hour).text;
        return mid(text, 14, instr(text, "/U-II") - 14);
    };
    EXPECT_EQ(rain_field(100, 0, 12), "/R000");       // first record fills the history
    EXPECT_EQ(rain_field(105, 5, 12), "/R005/P005");
    EXPECT_EQ(rain_field(110, 15, 12), "/R010/P010"); // slot 0 keeps 110, slot 1 still 100
    EXPECT_EQ(rain_field(120, 25, 12), "/R020/P020");
    EXPECT_EQ(rain_field(130, 55, 12), "/R030/P030");
    // An hour on: slot 0 saved 110 when it was left; the hour 12 slot keeps 140.
    EXPECT_EQ(rain_field(140, 2, 13), "/R030/P040");
    EXPECT_EQ(rain_field(150, 16, 13), "/R030/P050");  // 150 - 120 saved at 12:25's end
}

TEST(RawWeatherRecord, RainNeverGoesNegativeAndStaysInItsField) {
    RainHistory rain;
    auto text = [&](const char* counter, int minute) {
        return decode_raw_record(std::string("\n*32A04000") + counter, 100, rain, minute, 12).text;
    };
    EXPECT_EQ(mid(text("00100", 0), 14, 5), "/R000");
    EXPECT_EQ(mid(text("00200", 1), 14, 5), "/R256");   // 0x200 - 0x100
    // The station was reset: the counter went back, the history starts again.
    EXPECT_EQ(mid(text("00005", 2), 14, 6), "/R000/");
    // A counter far above the saved value: no more than the field holds.
    EXPECT_EQ(mid(text("0FFFF", 3), 14, 10), "/R999/P999");
    // Tenths gauge: 10 counts of a tenth are 100 hundredths.
    RainHistory tenths;
    decode_raw_record("\n*32A0400000000", 10, tenths, 0, 12);
    EXPECT_EQ(mid(decode_raw_record("\n*32A040000000A", 10, tenths, 1, 12).text, 14, 10),
              "/R100/P100");
}

}  // namespace
}  // namespace qeva::test
