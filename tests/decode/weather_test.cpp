/*
 * Checks how raw weather records and weather position reports change the station table, and when
 * they raise the alarm. A raw record has no position, so it can only update a station already
 * placed with the "_" symbol; the tests therefore send a position report first. The limits are
 * tried directly on hand-built 80-column records, where the alarm test returns 12 or 0. The last
 * test goes through the receive path instead, to see that result become the alarm station and
 * flag.
 */
#include "decode/weather.h"

#include <gtest/gtest.h>

#include "decode/decode_fixture.h"

namespace qeva::test {
namespace {

class WeatherDecodeTest : public DecodeTest {
protected:
    void SetUp() override {
        DecodeTest::SetUp();
        st.maps.centre_lat = 39;
        st.maps.centre_lon = 76.5;
    }
    // A weather station (symbol "_") heard with a position report first.
    void known_weather_station() {
        // The "_" after the longitude lands in column 44 and marks the sender as a weather
        // station.
        receive(kHeader + "!3900.00N/07630.00W_090/005/T072/Station");
        ASSERT_GT(station_index("QQ2BBB"), 0);
    }
};

TEST_F(WeatherDecodeTest, RawRecordOfAKnownWeatherStationIsStored) {
    known_weather_station();
    st.tables.receipt_time = "211230 ";
    st.tables.own_stamp = "@211230/";
    // An arbitrary value, kept so that a change to the schedule would show.
    const float next_position = st.transmit.next_position_time = 5000;
    receive(kHeader + "*32A0400000010");
    EXPECT_EQ(st.tnc.disposition, "WX: ");
    const std::string rec = st.tables.stations[station_index("QQ2BBB")];
    EXPECT_EQ(mid(rec, 11, 15), "211230 @211230/");
    // Everything from the symbol on is replaced, so T072 and "Station" are gone, while the
    // coordinates stay. The counter is hexadecimal: 0010 gives r0016.
    EXPECT_EQ(rtrim(mid(rec, 44)), "_067/042/T-52/r0016/U-II(remote)");
    EXPECT_EQ(mid(rec, 26, 18), "3900.00N/07630.00W");
    // Another station's weather never makes this station transmit, nor is it the own last text.
    EXPECT_EQ(st.transmit.next_position_time, next_position);
    EXPECT_EQ(st.weather.last_text, "");
}

TEST_F(WeatherDecodeTest, RawRecordsOfUnknownOrOtherStationsAreNotStored) {
    receive(kHeader + "*32A0400000010");
    EXPECT_EQ(station_index("QQ2BBB"), -1);
    receive(kHeader + "!3900.00N/07630.00W-House");
    // A copy, because the table entry itself could be rewritten by the next line.
    const std::string before = st.tables.stations[station_index("QQ2BBB")];
    receive(kHeader + "#32A0400000010");
    EXPECT_EQ(st.tables.stations[station_index("QQ2BBB")], before);
}

TEST_F(WeatherDecodeTest, AFiveDigitCounterKeepsTheSourceText) {
    known_weather_station();
    receive(kHeader + "#32A040000FFFF");
    const std::string rec = st.tables.stations[station_index("QQ2BBB")];
    // FFFF is 65535, one digit wider than r0016. The text moves right by one and still ends whole
    // at column 76.
    EXPECT_EQ(rtrim(mid(rec, 44)), "_067/026/T-52/r65535/U-II(remote)");
}

// A weather record at the map centre with the temperature, wind and rain given.
std::string weather_record(const std::string& fields, const std::string& position = "3900.00N/07630.00W") {
    // The parts before the fields fill 43 columns, so a field string must begin with the symbol to
    // put it in column 44.
    return pad("QQ2BBB    211200 @211200/" + position + fields, 80);
}

TEST_F(WeatherDecodeTest, AlarmLimits) {
    struct Case {
        const char* fields;
        float high, low, rain, wind;
        int expected;
    };
    // Limits not under test are set out of reach. In "_090/005/T050/D040/R15" the "R" falls in
    // column 63 and is found; with "/B992" before it, it falls in 68 and is not.
    const Case cases[] = {
        {"_090/005/T100", 100, -99, 99, 99, 12},  // at the high limit
        {"_090/005/T099", 100, -99, 99, 99, 0},
        {"_090/005/T -5", 100, -4, 99, 99, 12},   // below the low limit
        {"_090/005/T -4", 100, -4, 99, 99, 0},    // at it is no alarm
        {"_090/030/T050", 999, -99, 99, 30, 12},  // wind at the limit
        {"_090/029/T050", 999, -99, 99, 30, 0},
        {"_090/099/T050", 999, -99, 99, 0, 0},    // wind limit 0 is off
        {"_090/005/T050/R12", 999, -99, 12, 99, 12},
        {"_090/005/T050/R11", 999, -99, 12, 99, 0},
        {"_090/005/T050/D040/R15", 999, -99, 12, 99, 12},  // "R" within columns 58-63
        {"_090/005/T050/D040/B992/R15", 999, -99, 12, 99, 0},  // "R" too far on
    };
    for (const Case& c : cases) {
        st.settings.wx_high = c.high;
        st.settings.wx_low = c.low;
        st.settings.wx_rain = c.rain;
        st.settings.wx_wind = c.wind;
        EXPECT_EQ(weather_alarm_test(st.settings, st.maps, weather_record(c.fields)), c.expected) << c.fields;
    }
}

TEST_F(WeatherDecodeTest, StationsOutsideTheAlarmRangeNeverAlarm) {
    st.settings.wx_high = 100;
    // At 120 degrees only distance decides: 59 minutes north alarms, 61 does not. The 61 minutes
    // west are also refused, though shorter on the ground at this latitude, so longitude is not
    // scaled.
    st.settings.wx_range = 60;  // one degree
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, weather_record("_090/005/T120", "3959.00N/07630.00W")), 12);
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, weather_record("_090/005/T120", "4001.00N/07630.00W")), 0);
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, weather_record("_090/005/T120", "3900.00N/07731.00W")), 0);
}

TEST_F(WeatherDecodeTest, AReportAtTheHighLimitMakesTheSenderTheAlarmStation) {
    st.settings.wx_high = 100;
    receive(kHeader + "!3900.00N/07630.00W_090/005/T099/Hot");
    // An alarm of -1 means no station; otherwise it holds the sender's table index.
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_FALSE(st.tables.alarm_flag);
    receive(kHeader + "!3900.00N/07630.00W_090/005/T100/Hotter");
    EXPECT_EQ(st.tables.alarm, station_index("QQ2BBB"));
    EXPECT_TRUE(st.tables.alarm_flag);
}

}  // namespace
}  // namespace qeva::test
