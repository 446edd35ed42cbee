/*
 * Checks how direction-finding bearings reach the own station's record, read from a unit on the
 * sensor port or typed by the operator, and how power, height and gain answers become the digits
 * of a PHG or DFS text. The reading tests push raw bytes and let read_df_bearing turn them into a
 * bearing and a hits-quality group. The bearing entry tests queue answers, run the dialogue and
 * pass its result to store. Both then look at fixed record columns counted from 1, mainly the
 * symbol in 44 and the text from 52. Table tests cover the arithmetic without a port or a screen.
 */
#include "screens/store_report.h"
#include "sensors/df_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sensors/df_entry.h"
#include "sensors/sensor_fixture.h"

namespace qeva::test {
namespace {

class DfUnitTest : public SensorTest {
protected:
    explicit DfUnitTest(DateTime start = DateTime{}) : SensorTest(start) {
        st.settings.df_unit = -1;
        st.settings.refresh_period = 10;
    }
    // Hits are a rate over the elapsed time, so the number of bytes and the seconds belong
    // together. The default of 10 equals the refresh period set above.
    std::string read(const std::string& bytes, double elapsed = 10) {
        send(bytes);
        read_df_bearing(st, pf, elapsed);
        return buffer();
    }
};

// The character @ is code 64, the zero of the upper-case scale. Four readings in 10 seconds are
// less than one a second, so hits is 0; full agreement gives quality 8.
TEST_F(DfUnitTest, FourVanexReadingsOfNorth) {
    const std::string rec = read("@@@@");
    EXPECT_EQ(at(rec, 44), '\\');
    EXPECT_EQ(rtrim(mid(rec, 52)), "/000/008/VANEX DF");
    EXPECT_EQ(left(rec, 43), left(own(), 43));
    EXPECT_EQ(rtrim(mid(row(1), 17)), " DF Bearing/Hits-Quality = 000/008");
}

TEST_F(DfUnitTest, WithAGpsTheOwnCourseIsAdded) {
    st.settings.gps_via_tnc = -1;
    // Columns 45-51 hold course/speed, and only the course enters the sum: @ reads 0, so course
    // 090 gives 090.
    st.tables.stations[0] = pad(left(own(), 43) + ">090/030/Car", 80);
    EXPECT_EQ(rtrim(mid(read("@@@@"), 52)), "/090/008/VANEX DF");
    st.tables.stations[0] = pad(left(own(), 43) + ">350/030/Car", 80);
    EXPECT_EQ(mid(read("DDDD"), 52, 8), "/080/008");  // 90 + 350 - 360
}

// Each letter is a step of 22.5 degrees. D is 64 + 4, so 90, and L is 64 + 12, so 270; b is 96 + 2
// counted backwards, so 360 - 45 = 315.
TEST_F(DfUnitTest, VanexLettersCountBothWays) {
    EXPECT_EQ(mid(read("DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"), 52, 8), "/090/308");  // 30 in 10 s
    // The lower-case letters count the other way from 96 as north; hits are at most 8.
    EXPECT_EQ(mid(read(std::string(90, 'h')), 52, 8), "/180/808");
    EXPECT_EQ(mid(read("bbbb"), 52, 8), "/315/008");
    EXPECT_EQ(mid(read("@H"), 52, 8), "/090/000");  // opposite readings cancel: quality 0
    EXPECT_EQ(mid(read("L L\r\n#L"), 52, 8), "/270/008");  // other characters are no reading
}

TEST_F(DfUnitTest, DopplerBearingsAsNumbers) {
    st.settings.df_unit = 99;
    st.settings.refresh_period = 5;
    EXPECT_EQ(rtrim(mid(read("10,10,10,10,10,10\r\n"), 52)), "/010/408/DSInc DF");
    // 361 and more, and text that is no number, are no reading; a number not yet ended waits.
    EXPECT_EQ(mid(read("361,abc,,270,27"), 52, 8), "/270/008");
    EXPECT_EQ(mid(read("0\r\n"), 52, 8), "/270/008");  // the "27" became 270
}

TEST_F(DfUnitTest, NoReadingChangesNothing) {
    const std::string shown = row(1);
    // These letters are lower case too, but x is 96 + 24, beyond the 16 steps of a full circle, so
    // they count as no reading.
    EXPECT_EQ(read("xyz\r\n"), own());
    EXPECT_EQ(row(1), shown);
}

TEST_F(DfUnitTest, AFloodIsTrimmedAndALongGapMakesTheReportDue) {
    const double now = fake.clock.now();
    st.transmit.next_position_time = static_cast<float>(now + 500);
    EXPECT_EQ(mid(read(std::string(2000, '@'), 600), 52, 8), "/000/808");
    EXPECT_LT(fake.serial.port(2).waiting(), 254);
    // The due time is pulled back from now + 500 to just before now. The expected value is cast to
    // float so that both sides carry the same rounding.
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(now - 1));
}

TEST(CombineReadings, CancellingAndExactSums) {
    EXPECT_EQ(combine_readings(DfReadings{}, 0, false, 0), "none");
    // Cosines summing to exactly 0 give a bearing, not a division by zero.
    EXPECT_EQ(combine_readings(DfReadings{2, 0, 0}, 1, false, 0), "000/100");
    EXPECT_EQ(combine_readings(DfReadings{1, 1, 0}, 0, false, 0), "360/008");
    EXPECT_EQ(combine_readings(DfReadings{1, -1, 0}, 0, false, 0), "180/008");
    // Southwest: the cosine sum below 0.
    const double t = 1.57068 - 225 / 57.3;
    // The readings are a count, a sine sum and a cosine sum of the angle measured from east, 90
    // degrees less the bearing. For 225 that is -135 degrees, so both sums are about -0.707.
    EXPECT_EQ(combine_readings(DfReadings{1, std::sin(t), std::cos(t)}, 0, false, 0), "225/008");
}

class DfEntryTest : public DfUnitTest {
protected:
    DfEntryTest() : DfUnitTest(DateTime{2026, 12, 21, 10, 20, 0}) {}
    // Bearing, then the quality key, the permanence key and the frequency.
    std::string enter(const char* bearing, const char* quality = "\r", const char* kind = "P",
                      const char* frequency = "") {
        // The input is queued in the order in which the dialogue asks. An empty quality or kind
        // pushes no key at all, while an empty frequency is still typed as an answer.
        fake.type_answers({bearing});
        if (*quality) fake.keyboard.push(quality);
        if (*kind) fake.keyboard.push(kind);
        fake.type_answers({frequency});
        store(st, pf, df_entry(st, pf));
        return own();
    }
};

TEST_F(DfEntryTest, EnteredBearings) {
    // The variation is added to a magnetic bearing: 100 - 10 = 90, and 5 - 10 wraps to 355. A
    // relative one gets the course instead: 45 + 350 - 360 = 35. A typed 360 stays 360.
    st.settings.mag_variation = -10;
    struct Case {
        const char* answer;
        const char* course;
        const char* from52;
    };
    const Case cases[] = {
        {"45R", "350", "/035/908/DF-BRG/QAL"},
        {"100M", "000", "/090/908/DF-BRG/QAL"},
        {"5m", "000", "/355/908/DF-BRG/QAL"},
        {"360", "000", "/360/908/DF-BRG/QAL"},
        {"90", "000", "/090/908/DF-BRG/QAL"},
    };
    for (const Case& c : cases) {
        // The record is built anew for each case because the entry before it has stored its own
        // text there.
        st.tables.stations[0] = pad(left(own(), 43) + ">" + c.course + "/020/Car", 80);
        const std::string rec = enter(c.answer);
        EXPECT_EQ(at(rec, 44), '\\') << c.answer;
        EXPECT_EQ(rtrim(mid(rec, 52)), c.from52) << c.answer;
    }
    EXPECT_EQ(st.transmit.position_interval, 5);
    // A stored bearing makes the next position report due at once.
    EXPECT_EQ(st.transmit.next_position_time, static_cast<float>(fake.clock.now()));
}

TEST_F(DfEntryTest, QualityKeyAndFrequency) {
    EXPECT_EQ(rtrim(mid(enter("90", "3", "P", "146.52"), 52)),
              "/090/903/DF-BRG/QAL on 146.52");
    // The text from column 52 is 19 characters long, so the frequency starts at 71 and its 10
    // characters end exactly at column 80.
    EXPECT_EQ(mid(own(), 71, 10), " on 146.52");
    // A key outside the quality scale clears the whole group to 000, the leading 9 included.
    EXPECT_EQ(mid(enter("90", "9"), 52, 8), "/090/000");
    EXPECT_EQ(mid(enter("90", "X"), 52, 8), "/090/000");
}

TEST_F(DfEntryTest, ABearingOutsideItsFieldIsRefused) {
    const std::string before = own();
    fake.type_answers({"1000", "-5", ""});
    store(st, pf, df_entry(st, pf));
    EXPECT_EQ(rtrim(row(st.loop.screen_rows - 1)),
              "Bearing must be 0 to 360 (end with R if Relative, M if Mag)");
    // The empty answer at last is an omni report with the default strength 0.
    EXPECT_EQ(mid(own(), 44, 17), "-DFS0130/000/000/");
}

TEST_F(DfEntryTest, AnOmniReportIsADfsText) {
    // Bearing 0 selects the omni report. The other answers are strength 5, height 40 (digit 2),
    // gain 6 and direction 90 (digit 2), hence 5262.
    fake.type_answers({"0", "5", "40", "6", "90"});
    store(st, pf, df_entry(st, pf));
    // The signal report takes columns 45-60; the comment moves on to column 61, whole.
    EXPECT_EQ(rtrim(mid(own(), 44)), "-DFS5262/000/000/Scenario station");
    // A second omni report keeps it there.
    fake.type_answers({"0", "3", "", "", ""});
    store(st, pf, df_entry(st, pf));
    EXPECT_EQ(rtrim(mid(own(), 44)), "-DFS3130/000/000/Scenario station");
}

TEST_F(DfEntryTest, ATemporaryBearingIsCancelledAtTheFirstHourChangeAfterThreeHours) {
    enter("90", "\r", "T");
    EXPECT_TRUE(st.df.beam_temporary);
    // Entered at 10:20, the bearing is only 2 hours 40 minutes old at 13:00 and survives that hour
    // change; at 14:00 it is 3 hours 40 minutes old.
    fake.clock.advance(2 * 3600 + 40 * 60);  // 13:00
    expire_beam_heading(st, pf);
    EXPECT_EQ(mid(own(), 52, 4), "/090");
    fake.clock.advance(3600);  // 14:00
    expire_beam_heading(st, pf);
    EXPECT_EQ(rtrim(mid(own(), 45)), "Beam heading canceled after 3 hours");
    EXPECT_FALSE(st.df.beam_temporary);
}

TEST_F(DfEntryTest, APermanentBearingStays) {
    enter("90", "\r", "P");
    fake.clock.advance(5 * 3600);
    expire_beam_heading(st, pf);
    EXPECT_EQ(mid(own(), 52, 4), "/090");
}

TEST_F(DfEntryTest, ABearingSwitchesTheWeatherStationOff) {
    st.settings.weather_station = -1;
    enter("90");
    EXPECT_TRUE(st.weather.reporting_off);
    EXPECT_EQ(rtrim(row(st.loop.screen_rows - 2)),
              " Your WX reporting is NOW OFF.  You must ReSTART QEVA to resume WX reporting...");
}

// The power digit is the square root, so 50 gives 7; the height digit counts doublings of 10 feet,
// so 40 gives 2; the direction digit counts steps of 45 degrees. Results are cut to whole numbers
// and held within 0 to 9. An empty answer takes the default 3, 1, 3 and 0, except that an empty
// strength is 0.
TEST(PhgDigits, Answers) {
    struct Case {
        PhgAnswers a;
        bool phg;
        const char* digits;
    };
    const Case cases[] = {
        {{"50", "40", "6", "90"}, true, "7262"},
        {{"", "", "", ""}, true, "3130"},
        {{"", "5", "4.5", ""}, true, "3040"},
        {{"200", "100000", "20", "360"}, true, "9998"},
        {{"-5", "-10", "0", "-90"}, true, "0000"},
        {{"abc", "", "", ""}, true, "0130"},  // not a number counts 0
        {{"7", "20", "3", "0"}, false, "7130"},
        {{"", "", "", ""}, false, "0130"},
        {{"12", "", "", ""}, false, "9130"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phg_digits(c.a, c.phg), c.digits) << c.a.power << "/" << c.a.height;
}

TEST(PhgText, ExtensionsAndComments) {
    // The base fills columns 1-43, so each case starts with its symbol in column 44.
    const std::string base = "QQ0OWN    211200 @211200/3900.00N/07630.00W";
    struct Case {
        const char* from44;
        const char* after;
    };
    const Case cases[] = {
        {"-090/025/Mobile", "-PHG7262/Mobile"},     // the course/speed is replaced
        {"-Home station", "-PHG7262/Home station"},  // the comment moves to column 53
        {"-PHG5130/Home", "-PHG7262/Home"},
        {"lArea", "lArea"},                           // an area object keeps its record
    };
    for (const Case& c : cases) {
        std::string rec = pad(base + c.from44, 80);
        put_phg_text(rec, "7262", true);
        EXPECT_EQ(rtrim(mid(rec, 44)), c.after) << c.from44;
        EXPECT_EQ(length(rec), 80);
    }
    // 43 columns, the symbol and 36 letters make 80. The inserted text and its slash take 8
    // columns, which leaves room for 28 letters.
    std::string full = base + "-" + std::string(36, 'x');
    put_phg_text(full, "7262", true);
    EXPECT_EQ(mid(full, 53), std::string(28, 'x'));  // cut at column 80
}

TEST_F(DfEntryTest, PhgEntryWritesTheOwnRecord) {
    fake.type_answers({"50", "40", "6", "90"});
    // Unlike the bearing dialogue, this one writes the own record itself, so no store call
    // follows.
    phg_entry(st, pf);
    EXPECT_EQ(rtrim(mid(own(), 44)), "-PHG7262/Scenario station");
}

}  // namespace
}  // namespace qeva::test
