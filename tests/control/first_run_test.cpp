/*
 * Plays the questions of a first start with answers typed ahead, then checks the station they
 * leave behind. The answers lie in the fake keyboard's queue and first_run_questions takes them in
 * turn, so their order and number must match the questions, which depend on earlier answers.
 * Results show in the settings, the station tables, the message rows of the screen and the log of
 * tones. Flags in the settings are numbers, with -1 for on and 0 for off.
 */
#include <gtest/gtest.h>

#include "core/config_file.h"
#include "core/core_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

class FirstRun : public testing::Test {
  protected:
    CorePlatform fake;
    Platform& pf = fake.pf;
    Station st;

    // The defaults must be in place before the questions, since an empty answer can leave a
    // setting as it was.
    void SetUp() override { initialise_settings(st, pf, {}); }
    void run(std::initializer_list<const char*> answers) {
        fake.type_answers(answers);
        // The refresh and transmit period questions that may follow the device questions.
        fake.type_answers({"", ""});
        first_run_questions(st, pf);
    }
    const Settings& s() { return st.settings; }
};

TEST_F(FirstRun, TncAndGpsStation) {
    // The answers in order: call, TNC port, its speed, band, TNC type, clock kind, time zone,
    // sensor port, device, device speed. The call is typed in small letters and stored in
    // capitals.
    run({"qq1ab", "1", "9600", "VHF", "TAPR", "L", "-5", "2", "G", "4800"});
    EXPECT_EQ(st.tables.stations[0],
              pad("QQ1AB     211200 @211200/0000.00N/00000.00W/NewUser", 80));
    EXPECT_TRUE(st.maps.own_position_not_set);
    EXPECT_EQ(st.tables.heard[0], pad("QQ1AB     211200 @211200/QEVA 7.0 on line.", 120));
    EXPECT_EQ(s().tnc_port, "COM1:");
    EXPECT_EQ(s().tnc_in_use, -1);
    EXPECT_EQ(s().tnc_baud, "9600");
    EXPECT_EQ(s().interface_type, "TNC");
    EXPECT_EQ(s().hf, 0);
    EXPECT_EQ(s().unproto, "RELAY");
    EXPECT_EQ(s().aea, 0);
    EXPECT_EQ(s().kam, 0);
    EXPECT_EQ(s().pc_zulu, 0);
    EXPECT_EQ(s().time_zone, -5);
    EXPECT_EQ(s().sensor_port, "COM2:");
    EXPECT_EQ(s().gps_on_sensor, -1);
    EXPECT_EQ(s().sensor_baud, "4800");
    EXPECT_EQ(s().gps_tx_period, 180);
    EXPECT_TRUE(s().transmit);
    EXPECT_TRUE(s().default_position);
    EXPECT_FALSE(s().logging);
    EXPECT_EQ(st.screen_name, "MAP");
    EXPECT_EQ(st.maps.centre_lat, 0);
    EXPECT_EQ(st.maps.range, 8192);
    EXPECT_TRUE(fake.speaker.log().empty());
    // A new station asks who is around: "?QEVA?" goes out on the next two periodic passes.
    EXPECT_EQ(st.transmit.query_text, "?QEVA?");
    EXPECT_EQ(st.transmit.query_repeat, 2);
}

// The shipped feed login names no one: the first start puts the call in, and only there.
TEST_F(FirstRun, TheFeedLoginGetsTheCall) {
    const std::string shipped = std::string(QEVA_SOURCE_DIR) + "/data/SYSTEM/FEED.TXT";
    // Reads the file as shipped, so the test follows its real content. The copy goes into the
    // test's own data folder, and only that one is changed.
    const std::vector<std::string> lines = fake.files.read_lines(shipped);
    fake.files.make_folder("SYSTEM");
    fake.files.write_lines("SYSTEM\\FEED.TXT", lines);
    // Answering n for the TNC drops the questions on its speed, band and type. Clock, zone and
    // sensor port remain, here left empty.
    run({"qq1ab-9", "n", "", "", ""});
    const std::vector<std::string> now = fake.files.read_lines("SYSTEM\\FEED.TXT");
    ASSERT_EQ(now.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the name after "user " changes. Whatever follows it, from mid(line, 12) on, must
        // survive.
        if (left(lines[i], 5) == "user ")
            EXPECT_EQ(now[i], "user QQ1AB-9" + mid(lines[i], 12));
        else
            EXPECT_EQ(now[i], lines[i]);
    }
}

TEST_F(FirstRun, ShortCallSignBecomesNocall) {
    // Two letters are too few for a call. The start still goes on, but with NOCALL and
    // transmitting off.
    run({"ab", "n", "", "", ""});
    EXPECT_EQ(left(st.tables.stations[0], 10), "NOCALL    ");
    EXPECT_EQ(s().tnc_port, "NONE");
    EXPECT_EQ(s().tnc_in_use, 0);
    EXPECT_FALSE(s().transmit);
    EXPECT_EQ(s().time_zone, 0);  // an empty zone answer counts as 0
    EXPECT_EQ(s().sensor_port, "NONE");
}

TEST_F(FirstRun, HfKamAndZuluClock) {
    // The empty second answer picks COM1, and small letters work for band and type. HF also
    // changes the unproto path to NONE, where the VHF station gets RELAY.
    run({"QQ2HF", "", "1200", "hf", "kam", "z", "12", "none"});
    EXPECT_EQ(s().tnc_port, "COM1:");
    EXPECT_EQ(s().tnc_baud, "1200");
    EXPECT_EQ(s().hf, -1);
    EXPECT_EQ(s().unproto, "NONE");
    EXPECT_EQ(s().kam, -1);
    EXPECT_EQ(s().aea, 0);
    EXPECT_EQ(s().pc_zulu, -1);
    EXPECT_EQ(s().time_zone, -5);  // 12 is out of range
}

TEST_F(FirstRun, InterruptConflictIgnoresTheDevice) {
    // COM1 and COM3 share an interrupt on a standard PC, so with the TNC on 1 a device on 3 is
    // dropped. The port goes back to NONE and the GPS flag to 0, but the speed already answered
    // stays.
    run({"QQ1AB", "1", "", "", "", "", "-5", "3", "G", "4800"});
    EXPECT_EQ(rtrim(fake.row(24)), "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
    EXPECT_EQ(s().sensor_port, "NONE");
    EXPECT_EQ(s().gps_on_sensor, 0);
    EXPECT_EQ(s().sensor_baud, "4800");
    EXPECT_EQ(fake.speaker.log().size(), 2u);
}

TEST_F(FirstRun, ComThreeWithoutConflictOnlyWarns) {
    // With the TNC on COM2 there is no clash with COM3, so the device is kept and row 24 stays
    // empty. The warning costs time on the virtual clock: two tones one second apart, and at least
    // 4 seconds in all.
    const double before = fake.clock.elapsed();
    run({"QQ1AB", "2", "", "", "", "", "-5", "3", "G", "4800"});
    EXPECT_EQ(rtrim(fake.row(24)), "");
    EXPECT_EQ(rtrim(fake.row(25)),
              "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!");
    EXPECT_EQ(s().sensor_port, "COM3:");
    EXPECT_EQ(s().gps_on_sensor, -1);
    const auto& tones = fake.speaker.log();
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_NEAR(tones[1].start - tones[0].start, 1, 0.01);
    EXPECT_GE(fake.clock.elapsed() - before, 4);
}

TEST_F(FirstRun, SensorDevices) {
    // Each row gives the answers from the device question on and the settings they must lead to. A
    // rain gauge answer of 10 is stored, while 25 leaves 0. Doppler is stored as 99 with 300 baud,
    // the other DF unit as -1 with 2400. X matches no device, so the port falls back to NONE.
    struct Case {
        std::vector<const char*> answers;
        float weather, rain, df, gps, nmea_out;
        const char* baud;
        float refresh;
        const char* mouse;
        const char* port;
    } cases[] = {
        {{"W", "10"}, -1, 10, 0, 0, 0, "2400", 20, "0", "COM2:"},
        {{"wx", "25"}, -1, 0, 0, 0, 0, "2400", 20, "0", "COM2:"},
        {{"D", "doppler"}, 0, 0, 99, 0, 0, "300", 10, "0", "COM2:"},
        {{"D", "V"}, 0, 0, -1, 0, 0, "2400", 10, "0", "COM2:"},
        {{"loran", ""}, 0, 0, 0, -1, 0, "4800", 30, "0", "COM2:"},
        {{"O", "9600"}, 0, 0, 0, 0, -1, "9600", 30, "0", "COM2:"},
        {{"M"}, 0, 0, 0, 0, 0, "1200", 30, "-1", "COM2:"},
        {{"X"}, 0, 0, 0, 0, 0, "4800", 30, "0", "NONE"},
    };
    for (const Case& c : cases) {
        Station fresh;
        // A new station for each row keeps the flags of the device before it from showing up in
        // this one. SetUp is called by hand because the framework runs it only once per test.
        st = fresh;
        fake.keyboard.clear();
        SetUp();
        fake.type_answers({"QQ1AB", "1", "", "", "", "", "-5", "2"});
        for (const char* a : c.answers) fake.type_answers({a});
        // The refresh and transmit periods kept (a mouse is asked none).
        if (std::string(c.answers[0]) != "M") fake.type_answers({"", ""});
        // Called directly and not through run(), which would add two empty answers that a mouse
        // never takes.
        first_run_questions(st, pf);
        const std::string label = c.answers[0];
        EXPECT_EQ(s().weather_station, c.weather) << label;
        EXPECT_EQ(s().rain_gauge, c.rain) << label;
        EXPECT_EQ(s().df_unit, c.df) << label;
        EXPECT_EQ(s().gps_on_sensor, c.gps) << label;
        EXPECT_EQ(s().nmea_output, c.nmea_out) << label;
        EXPECT_EQ(s().sensor_baud, c.baud) << label;
        EXPECT_EQ(s().refresh_period, c.refresh) << label;
        EXPECT_EQ(s().mouse, c.mouse) << label;
        EXPECT_EQ(s().sensor_port, c.port) << label;
        // An empty queue proves that the number of questions asked is exactly the number of
        // answers in the row.
        EXPECT_FALSE(fake.keyboard.pending()) << label;
    }
}

}  // namespace
}  // namespace qeva::test
