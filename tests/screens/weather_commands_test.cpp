/*
 * Types answers into the weather entry and alarm dialogues and checks the station's own record,
 * the settings and the screen rows they leave behind. The answers are queued before the dialogue
 * is called, because it reads them while it runs. Entry writes fields at fixed columns of the own
 * record, and the alarm test later reads them by column, so several tests check both sides
 * together.
 */
#include "screens/weather_commands.h"

#include <gtest/gtest.h>

#include "decode/weather.h"
#include "sensors/sensor_fixture.h"

namespace qeva::test {
namespace {

class WeatherEntryTest : public SensorTest {
protected:
    // Answers direction, speed, temperature, dew point, rain, pressure and other conditions.
    std::string enter(std::initializer_list<const char*> answers) {
        fake.type_answers(answers);
        enter_own_weather(st, pf);
        return rtrim(mid(own(), 44));
    }
};

TEST_F(WeatherEntryTest, EnteredWeatherFillsTheOwnRecord) {
    struct Case {
        std::initializer_list<const char*> answers;
        const char* from44;
    };
    // Empty answers leave their field out. A negative temperature is padded with a blank to keep
    // three characters, a dew point of 80 is dropped at 72 degrees, and the "s" in "2s" files the
    // amount under S instead of R.
    const Case cases[] = {
        {{"90", "12", "72", "", "", "", ""}, "_090/012/T072/WX rept"},
        {{"370", "12", "72", "", "", "", ""}, "_000/012/T072/WX rept"},  // above 360: dropped
        {{"90", "12", "-5", "", "", "", ""}, "_090/012/T -5/WX rept"},
        {{"90", "12", "72", "50", "5", "992", ""}, "_090/012/T072/D050/R05/B992/WX rept"},
        {{"90", "12", "72", "80", "2s", "", ""}, "_090/012/T072/S02/WX rept"},  // dew not below
        {{"90", "12", "72", "", "", "", ""}, "_090/012/T072/WX rept"},
    };
    for (const Case& c : cases) {
        // The unit setting lasts from one entry to the next, so each case starts from 0.
        st.settings.wx_own_entry = 0;
        EXPECT_EQ(enter(c.answers), c.from44);
        EXPECT_EQ(st.settings.wx_own_entry, 0);
    }
    EXPECT_EQ(mid(own(), 11, 15), "211200 @211200/");
}

// Every field entered: the rain still lies where the rain alarm reads it (its "R" in columns
// 58-63).
TEST_F(WeatherEntryTest, HandEnteredRainIsSeenByTheRainAlarm) {
    // The text starts in column 44, so "_090/012/T072/D050/" ends in column 62 and the R falls in
    // 63, the last column searched.
    enter({"90", "12", "72", "50", "5", "992", ""});
    st.settings.wx_rain = 5;
    // Reaching the limit is enough: 5 against 5 raises the alarm, 5 against 6 does not.
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, own()), 12);
    st.settings.wx_rain = 6;
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, own()), 0);
}

TEST_F(WeatherEntryTest, KilometresAndCelsiusSwitchToMetric) {
    // 20 km/h is stored as 12 miles per hour, and 72 Celsius as 72 * 1.8 + 32 = 161.6, rounded to
    // 162.
    EXPECT_EQ(enter({"90", "20K", "72", "", "", "", ""}), "_090/012/T162/WX rept");
    EXPECT_NE(st.settings.wx_own_entry, 0);  // 72 was taken as Celsius
    st.settings.wx_own_entry = 0;
    EXPECT_EQ(enter({"90", "12", "20C", "10", "", "", ""}), "_090/012/T068/D050/WX rept");
    EXPECT_NE(st.settings.wx_own_entry, 0);
    // The setting is left on from the entry before, so a plain 20 is again Celsius and becomes 68.
    EXPECT_EQ(enter({"90", "12", "20", "", "", "", ""}), "_090/012/T068/WX rept");
    show_weather_line(st, pf, 0);
    EXPECT_EQ(rtrim(mid(row(1), 17)), " QQ0OWN   090: 19 KPH  20C");
}

TEST_F(WeatherEntryTest, ValuesThatDoNotFitTheirFieldAreAskedAgain) {
    // Each refused value is followed by one that fits: -5 then 90, 1000 then 12, -100 then -99,
    // 100 then 5, 1000 then 992.
    EXPECT_EQ(enter({"-5", "90", "1000", "12", "-100", "-99", "", "100", "5", "1000", "992", ""}),
              "_090/012/T-99/R05/B992/WX rept");
    EXPECT_EQ(rtrim(row(st.loop.screen_rows - 1)), "Pressure must be 0 to 999");
    EXPECT_EQ(length(own()), 80);
}

TEST_F(WeatherEntryTest, TheBeaconCarriesTheOtherConditionsAndBothGoOutNow) {
    enter({"90", "12", "72", "", "", "", "Light snow"});
    EXPECT_EQ(rtrim(st.tables.heard[0]), "QQ0OWN    211200 @211200/Light snow");
    EXPECT_EQ(st.transmit.position_interval, 15);
    EXPECT_EQ(st.transmit.beacon_interval, 15);
    // The field holds a float, so the clock's value must be rounded the same way to compare equal.
    // A next time of now makes the transmission due at once.
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(fake.clock.now()));
    EXPECT_EQ(st.transmit.next_beacon_time, static_cast<float>(fake.clock.now()));
}

class AlarmDialogueTest : public SensorTest {};

TEST_F(AlarmDialogueTest, AKeyChangesALimitAndAnyOtherClearsTheAlarm) {
    // The first 43 columns come from the own record, so the weather text lies in the columns the
    // alarm test reads.
    const std::string hot = pad(left(own(), 43) + "_090/005/T100/WX rept", 80);
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, hot), 0);  // high limit 999
    fake.keyboard.push("H");
    fake.type_answers({"100"});
    weather_alarms(st, pf);
    EXPECT_EQ(st.settings.wx_high, 100);
    EXPECT_EQ(weather_alarm_test(st.settings, st.maps, hot), 12);
    EXPECT_EQ(rtrim(row(st.loop.screen_rows - 1)),
              " WEATHER ALARMS:  100      -99       99    99    1024");

    fake.keyboard.push("W");
    fake.type_answers({""});
    weather_alarms(st, pf);
    EXPECT_EQ(st.settings.wx_wind, 99);  // an empty answer keeps the limit

    // Both flags are set first, so that the checks below show them being cleared.
    st.tables.alarm_flag = st.tables.alarm_shown = true;
    fake.keyboard.push("X");
    weather_alarms(st, pf);
    EXPECT_FALSE(st.tables.alarm_flag);
    EXPECT_FALSE(st.tables.alarm_shown);
    EXPECT_EQ(st.settings.wx_high, 100);
}

}  // namespace
}  // namespace qeva::test
