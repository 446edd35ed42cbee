/*
 * Feeds bytes from a weather station to the fake sensor port and checks what one read makes of
 * them. The bytes are first cut into lines, with an unfinished line kept for the next read. A
 * valid record is then decoded and written from column 44 into a copy of the own station's record,
 * which waits in the pending buffer. The same read updates the top row and may bring the next
 * position report forward.
 */
#include "sensors/weather_station_reader.h"

#include <gtest/gtest.h>

#include "sensors/sensor_lines.h"
#include "sensors/sensor_fixture.h"

namespace qeva::test {
namespace {

class WeatherStationTest : public SensorTest {
protected:
    WeatherStationTest() {
        st.settings.weather_station = -1;
        st.settings.rain_gauge = 100;
    }
};

// For "\r\n" there must still be two lines, so the empty one between the two characters is
// dropped. The unfinished "*3" stays in tail and is completed by the next bytes.
TEST(SensorLines, AnyLineEndEndsALine) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        std::string tail;
        const std::string bytes = std::string("*32A0400000010") + end + "*32A04000000" + end + "*3";
        const auto lines = take_sensor_lines(tail, bytes);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "*32A0400000010");
        EXPECT_EQ(lines[1], "*32A04000000");
        EXPECT_EQ(tail, "*3");
        EXPECT_EQ(take_sensor_lines(tail, std::string("2A0400000011") + end).at(0),
                  "*32A0400000011");
    }
    std::string tail;
    const auto lines = take_sensor_lines(tail, std::string(300, 'x'));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), static_cast<size_t>(kSensorLineLimit));
}

TEST_F(WeatherStationTest, ALocalRecordFillsTheOwnRecordWhateverTheLineEnd) {
    for (const char* end : {"\r", "\n", "\r\n"}) {
        // Without a fresh state the second round would no longer hold a first record, and the rain
        // field would not be R000 alone.
        st.weather = WeatherState{};
        send(std::string("*32A0400000010") + end);
        read_weather_station(st, pf);
        EXPECT_EQ(rtrim(mid(buffer(), 44)), "_067/042/T-52/R000/U-II(auto)") << end[0];
        // Columns 19-24 carry the current day, hour and minute.
        EXPECT_EQ(mid(buffer(), 18, 8), "@211200/");
        EXPECT_EQ(left(buffer(), 43), left(own(), 43));
    }
}

// Two complete records arrive and the later one wins. "*4" waits for its rest and then gives 4 x
// 22.5 = 90 degrees. The stamp differs from the 211200 in the own record, which shows that it is
// replaced.
TEST_F(WeatherStationTest, TheLastCompleteRecordCounts) {
    st.tables.own_stamp = "@211234/";
    send("*3000000000000\r\n*32A0400000010\r\n*4");
    read_weather_station(st, pf);
    EXPECT_EQ(mid(buffer(), 44, 13), "_067/042/T-52");
    EXPECT_EQ(mid(buffer(), 18, 8), "@211234/");
    send("2A0400000010\r\n");
    read_weather_station(st, pf);
    EXPECT_EQ(mid(buffer(), 44, 4), "_090");
}

// A record is "*" plus 13 digits, 14 characters in all. These lines have 15, 13, 14 without the
// star, and 1; the buffer is then a plain copy of the own record.
TEST_F(WeatherStationTest, OtherLinesAreShownAndIgnored) {
    for (const char* line : {"*32A04000000100", "*32A040000001", "32A04000000100", "X"}) {
        send(std::string(line) + "\r\n");
        read_weather_station(st, pf);
        EXPECT_EQ(buffer(), own()) << line;
        EXPECT_EQ(rtrim(mid(row(1), 17)), line);
    }
}

TEST_F(WeatherStationTest, GridSquareModeKeepsTheTimeStamp) {
    st.settings.grid_square = true;
    st.tables.own_stamp = "@211234/";
    send("*32A0400000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(mid(buffer(), 18, 8), "@211200/");
}

TEST_F(WeatherStationTest, AChangedReportIsDueAtTheNextTransmitCycle) {
    // A change moves the report to now - 1 only if it is further away than this period: 1000 is
    // beyond 540 and moves, 100 is within it and stays. The expected values are cast to float
    // because the field is one, and an uncast double could differ by rounding.
    st.settings.gps_tx_period = 540;
    const double now = fake.clock.now();
    st.transmit.next_position_time = static_cast<float>(now + 1000);
    send("*32A0400000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(now - 1));

    // Unchanged: the schedule stands; a report due within the period anyway stays as it is.
    st.transmit.next_position_time = static_cast<float>(now + 1000);
    send("*32A0400000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(now + 1000));
    st.transmit.next_position_time = static_cast<float>(now + 100);
    send("*32A0500000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(now + 100));

    // Wind above the alarm limit: due although nothing else changed.
    st.settings.wx_wind = 40;
    st.transmit.next_position_time = static_cast<float>(now + 1000);
    send("*32A0500000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(now - 1));
}

TEST_F(WeatherStationTest, TheWeatherLineShowsTheOwnStation) {
    st.tables.stations[0] = pad(left(own(), 43) + "_090/012/T068/R05/WX rept", 80);
    send("*32A0400000010\r");
    read_weather_station(st, pf);
    // Shown from the record before this update.
    EXPECT_EQ(rtrim(mid(row(1), 17)), " QQ0OWN   090:12 MPH 068\xF8" "F 0.5 in");
}

// The bytes are still read from the port and dropped, so they cannot pile up while reporting is
// off.
TEST_F(WeatherStationTest, AfterADfBearingWeatherReportingIsOff) {
    st.weather.reporting_off = true;
    send("*32A0400000010\r");
    read_weather_station(st, pf);
    EXPECT_EQ(buffer(), own());
    EXPECT_EQ(fake.serial.port(2).waiting(), 0);
}

}  // namespace
}  // namespace qeva::test
