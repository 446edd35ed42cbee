/*
 * Runs start-up settings, configuration loading and saving against a fake platform, checking
 * results in the Station, on the screen and on disk. Control starts with start(), which resets the
 * settings and picks the file name from the switches, so it comes before any value a test sets for
 * saving and before load(). A file then comes either from a fixture copied into the fake folder or
 * from save_as(), which goes through the real prompt. config_lines() gives the text form of a
 * station, and the save and demo tests compare it with the file's lines.
 */
#include "core/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/error_handler.h"
#include "core/station_ops.h"
#include "core/core_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

class ConfigFile : public testing::Test {
  protected:
    // Declared before pf because pf refers to a member of it, and members are built in declaration
    // order.
    CorePlatform fake;
    Platform& pf = fake.pf;
    Station st;

    void start(const std::vector<std::string>& switches = {}) {
        initialise_settings(st, pf, switches);
    }
    // Loads under the central handler, as start-up does.
    bool load() {
        // Cleared first so that a number left by an earlier load cannot pass for this one. The
        // result alone does not say that nothing went wrong: a missing file gives false with 53,
        // but a file that ends early gives true with 62.
        st.loop.last_error = 0;
        return guarded(st, pf, [&] { load_configuration(st, pf); });
    }
    // Places the file under the name that start() picks without switches. copy_file throws if the
    // target already exists, so call this once per test and before anything is saved under that
    // name.
    void install_fixture(const std::string& name) {
        std::filesystem::copy_file(std::string(QEVA_TEST_DATA) + "/config/" + name,
                                   fake.dir / "CFIG68c.QEV");
    }
    // The answer has to be queued before saving, because save_configuration asks for the extension
    // and returns only once that is settled. type_answers adds the Enter key.
    void save_as(const std::string& answer) {
        fake.type_answers({answer.c_str()});
        save_configuration(st, pf);
    }
};

// The table covers how a switch turns into an extension. "/GPSX" is cut to three characters, "/B"
// in either case asks for the backup and leaves the extension alone, and "/a\b" loses its
// backslash to give "ab". When nothing usable remains, as with "/" or "/../", the name falls back
// to QEV. Letter case is kept.
TEST_F(ConfigFile, CommandLineChoosesTheExtension) {
    struct Case {
        std::vector<std::string> switches;
        const char* name;
        bool backup;
    } cases[] = {
        {{}, "\\CFIG68c.QEV", false},       {{"/HF"}, "\\CFIG68c.HF", false},
        {{"/B"}, "\\CFIG68c.QEV", true},    {{"/b"}, "\\CFIG68c.QEV", true},
        {{"/mob"}, "\\CFIG68c.mob", false}, {{"/GPSX"}, "\\CFIG68c.GPS", false},
        {{"/"}, "\\CFIG68c.QEV", false},    {{"/../"}, "\\CFIG68c.QEV", false},
        {{"/a\\b"}, "\\CFIG68c.ab", false},
    };
    for (const Case& c : cases) {
        // One fixture serves all the rows, so the station is replaced each time; otherwise a
        // backup flag set by one row could still be there in the next.
        Station fresh;
        st = fresh;
        start(c.switches);
        EXPECT_EQ(st.settings.config_name, c.name) << (c.switches.empty() ? "" : c.switches[0]);
        EXPECT_EQ(st.settings.start_from_backup, c.backup);
    }
}

TEST_F(ConfigFile, InitialiseSetsTheStartDefaults) {
    // With 25 keys queued and 5 left over, start-up is shown to discard 20 waiting keys and not to
    // empty the queue.
    for (int i = 0; i < 25; ++i) fake.keyboard.push("x");
    // These fields are given other values first, so the checks below prove that start-up resets
    // them and not just that a new Station holds the defaults.
    st.settings.fine_filter = true;
    st.settings.saved_paths[3] = "QQ1>QEVA";
    st.settings.range_limit = 40;
    start();
    int left_over = 0;
    while (!fake.keyboard.inkey().empty()) ++left_over;
    EXPECT_EQ(left_over, 5);
    const Settings& s = st.settings;
    EXPECT_FALSE(s.fine_filter);
    EXPECT_EQ(s.range_limit, 8192);
    EXPECT_EQ(s.saved_paths[3], "*");
    EXPECT_TRUE(s.transmit && s.uplinks && s.dead_reckoning && s.logging && s.fade);
    EXPECT_EQ(s.query_text, "?QEVA?");
    EXPECT_EQ(st.tables.resend_interval[1], 8);
    EXPECT_EQ(st.tables.alarm, -1);
    EXPECT_EQ(st.tables.tracked, -1);
    EXPECT_EQ(fake.row(25),
              " **|  Packet Processing is SUSPENDED while YELLOW-boxed PROMPTS are visible |** ");
    EXPECT_EQ(fake.screen.point(0, fake.screen.row_top(25)), 12);
    // The trailing blank makes this seven columns, the width the time takes in a station record
    // between the ten-column call and the '@'.
    EXPECT_EQ(st.tables.receipt_time, "211200 ");
    // The own beacon and position intervals start at their starting values.
    EXPECT_EQ(st.transmit.beacon_interval, 120);
    EXPECT_EQ(st.transmit.position_interval, 30);
}

TEST_F(ConfigFile, AnOwnRecordWithoutPositionAsksForTheQth) {
    // A list of one line is accepted here. The second call must clear the flag again, so the flag
    // follows the latest own record and does not stick once set.
    apply_config_lines(st, {"QQ1AB     211200 @211200/0000.00N/00000.00W/NewUser"});
    EXPECT_TRUE(st.maps.own_position_not_set);
    apply_config_lines(st, {"QQ1AB     211200 @211200/3859.00N/07629.00W-Home"});
    EXPECT_FALSE(st.maps.own_position_not_set);
}

TEST_F(ConfigFile, MissingFileIsReportedByName) {
    start();
    EXPECT_FALSE(load());
    EXPECT_EQ(st.loop.last_error, 53);
    EXPECT_EQ(st.loop.current_file, "\\CFIG68c.QEV");
    // Error text starts at column 52 of row 1, hence the mid().
    EXPECT_EQ(rtrim(mid(fake.row(1), 52)), "\\CFIG68c.QEV-NotFound");
}

// Gives the fields unusual values, saves them under another extension, then loads them into a
// blank station. A new setting that goes into the file should get a value here that differs from
// its default, or a lost value would go unnoticed.
TEST_F(ConfigFile, SavedFileLoadsBackValueForValue) {
    start();
    Settings& s = st.settings;
    // The comma and the quotes in the comment text check that this line is read back whole and is
    // not split into items.
    st.tables.stations[0] =
        pad("QQ1AB     211200 @211200/3859.00N/07629.00W-Home, sweet \"home\"", 80);
    st.tables.heard[0] = pad("QQ1AB     211200 @211200/QEVA 7.0 on line.", 120);
    s.map_list = "MAPLIST.EUR";
    s.tnc_port = "COM2:";
    s.interface_type = "KISS";
    s.aea = -1;
    s.tnc_in_use = -1;
    s.tnc_baud = "1200";
    s.sensor_600 = -1;
    st.maps.centre_lat = 38.98f;
    st.maps.centre_lon = 76.48f;
    st.maps.range = 32;
    s.max_period = 1800;
    s.unproto = "WIDE2-2,WIDE1-1";
    s.line10_text = "held";
    s.hf = -1;
    s.gps_on_sensor = -1;
    s.sensor_port = "COM3:";
    s.gps_via_tnc = -1;
    s.sensor_baud = "9600";
    s.weather_station = -1;
    s.rain_gauge = 100;
    s.df_unit = 99;
    s.klynas = -1;
    s.refresh_period = 12.5f;
    s.gps_tx_period = 180;
    s.arnav = -1;
    s.line17 = {0, -1, 3, -1, 0.1f};
    s.time_zone = 5.5f;
    s.pc_zulu = -1;
    s.network_only = 0;
    s.quiet = -1;
    s.dx_cluster = -1;
    s.morse_wpm = 22;
    s.dx_band_filter = 2;
    s.mag_variation = -11.3f;
    s.ground_level = 140;
    s.wx_high = 95;
    s.wx_low = -10;
    s.wx_wind = 45;
    s.wx_range = 30;
    s.alias = "WIDE";
    s.tall_rows = 43;
    s.mouse = "-1";
    // Many digits, and next to it a tiny negative number, so that any rounding in the written text
    // would show after loading.
    s.ref_lat = 38.123456f;
    s.ref_lon = -0.000123f;
    s.saved_paths[0] = "RELAY,WIDE";
    s.saved_paths[11] = std::string(70, 'P');
    s.saved_views[1] = SavedView{39.25f, 76.5f, 64};
    s.saved_views[3] = SavedView{-33.9f, -18.4f, 0.03125f};

    save_as("/HF");
    EXPECT_TRUE(std::filesystem::exists(fake.dir / "CFIG68c.HF"));
    EXPECT_EQ(s.config_name, "\\CFIG68c.HF");
    // Saving also carries the current map range into end_view.
    EXPECT_EQ(st.maps.end_view.range, 32);
    const std::vector<std::string> saved = config_lines(st);
    ASSERT_EQ(saved.size(), 42u);
    EXPECT_EQ(fake.files.read_lines("\\CFIG68c.HF"), saved);
    // Indexes are written as the line number minus one, so that they can be matched with the file
    // by eye.
    EXPECT_EQ(saved[11 - 1], "-1,\"COM3:\"");
    // The number is followed by explanatory text, which loading has to pass over to get 1800 back.
    EXPECT_EQ(saved[8 - 1], "1800, Maximum time period between packets");
    EXPECT_EQ(saved[38 - 1], std::string(64, 'P'));

    // A new station drops every value set above, so whatever matches afterwards came from the
    // file. The /HF switch is needed again, since the chosen name goes with the old station.
    Station again;
    st = again;
    start({"/HF"});
    ASSERT_TRUE(load());
    EXPECT_EQ(st.loop.last_error, 0);
    const std::vector<std::string> loaded = config_lines(st);
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(loaded[i], saved[i]) << "line " << i + 1;
    // Compared as numbers because the text comparison cannot show lost digits: a value rounded on
    // saving would give the same text again after loading.
    EXPECT_EQ(st.settings.ref_lat, 38.123456f);
    EXPECT_EQ(st.settings.line17[4], 0.1f);
    // The loaded map centre is also copied to the settings' view and to end_view.
    EXPECT_EQ(st.settings.view_lat, 38.98f);
    EXPECT_EQ(st.maps.centre_lon, 76.48f);
    EXPECT_EQ(st.maps.end_view.lat, 38.98f);
    EXPECT_EQ(st.settings.saved_views[3].range, 0.03125f);
}

TEST_F(ConfigFile, SaveDialogueTextsAndDefaultExtension) {
    start();
    std::string hint1, hint2, question;
    int frame = -1;
    // The hook runs while the prompt waits, which is when its rows can be read. It replaces the
    // fixture's hook, so it has to advance the clock itself. The test for an empty question makes
    // it act on the first wait only, and a lone Enter then selects the default QEV.
    fake.clock.set_idle_hook([&](double s) {
        if (question.empty()) {
            hint1 = fake.row(24);
            hint2 = fake.row(25);
            question = fake.row(23);
            frame = fake.screen.point(0, fake.screen.row_top(24));
            fake.keyboard.push("\r");
        }
        fake.clock.advance(s);
    });
    save_configuration(st, pf);
    EXPECT_TRUE(std::filesystem::exists(fake.dir / "CFIG68c.QEV"));
    EXPECT_EQ(rtrim(hint1),
              " You may specify a 3 char extension to your CFIG filename so that when you");
    EXPECT_EQ(rtrim(hint2),
              " invoke QEVA from DOS, you can use a /XXX switch to choose your CFIG file.");
    EXPECT_EQ(rtrim(question),
              " Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (QEV)");
    EXPECT_EQ(frame, 14);
    // The hook is still installed but pushes no further Enter, so this answer stands alone. Its
    // slash is dropped and the rest is cut to "GPS".
    save_as("/GPSLOG");
    EXPECT_TRUE(std::filesystem::exists(fake.dir / "CFIG68c.GPS"));
    EXPECT_EQ(st.settings.config_name, "\\CFIG68c.GPS");
}

// The name keeps the case of the switch, so "/MOB" asks for CFIG68c.MOB while the disk holds
// CFIG68c.mob. The lookup must therefore ignore case even where the file system does not.
TEST_F(ConfigFile, LowerCaseSaveIsFoundWithEitherCase) {
    start();
    st.settings.alias = "ECHO";
    save_as("/mob");
    EXPECT_TRUE(std::filesystem::exists(fake.dir / "CFIG68c.mob"));
    for (const char* sw : {"/MOB", "/mob"}) {
        Station again;
        st = again;
        start({sw});
        ASSERT_TRUE(load()) << sw;
        EXPECT_EQ(st.settings.alias, "ECHO") << sw;
    }
}

TEST_F(ConfigFile, ShortFileKeepsTheRestAtDefaults) {
    install_fixture("truncated.QEV");
    start();
    EXPECT_TRUE(load());
    // The early end is counted as one error, but it is not shown on row 1 and what was read before
    // it is kept.
    EXPECT_EQ(st.loop.last_error, 62);
    EXPECT_EQ(st.loop.error_count, 1);
    EXPECT_EQ(rtrim(mid(fake.row(1), 52)), "");
    const Settings& s = st.settings;
    const Settings d;
    // The receipt time after the call becomes the clock's 211200, while the time after the '@'
    // stays as sent. The heard line below keeps both of its times.
    EXPECT_EQ(rtrim(st.tables.stations[0]),
              "QQ5TRU    211200 @011200/3859.00N/07629.00W-Truncated");
    EXPECT_EQ(rtrim(st.tables.heard[0]), "QQ5TRU    011200 @011200/QEVA 7.0 on line.");
    EXPECT_EQ(s.map_list, "MAPLIST.EUR");
    EXPECT_EQ(s.tnc_port, "COM2:");
    EXPECT_EQ(s.aea, -1);
    EXPECT_EQ(s.tnc_baud, "4800");
    EXPECT_EQ(st.maps.centre_lat, 40.5f);
    EXPECT_EQ(st.maps.centre_lon, -3.25f);
    EXPECT_EQ(st.maps.range, 64);
    EXPECT_EQ(s.max_period, 900);
    EXPECT_EQ(s.unproto, "WIDE2-2");
    EXPECT_EQ(s.line10_text, "x");
    EXPECT_EQ(s.hf, -1);
    EXPECT_EQ(s.sensor_port, "COM1:");
    EXPECT_EQ(s.sensor_baud, "9600");
    // Lines 13 onward were never there.
    EXPECT_EQ(s.weather_station, d.weather_station);
    EXPECT_EQ(s.refresh_period, d.refresh_period);
    EXPECT_EQ(s.time_zone, d.time_zone);
    EXPECT_EQ(s.network_only, d.network_only);
    EXPECT_EQ(s.wx_wind, 99);
    EXPECT_EQ(s.alias, "RELAY");
    EXPECT_EQ(s.saved_paths[0], "*");
    EXPECT_EQ(s.saved_views[0].range, 0);
}

TEST_F(ConfigFile, GarbageItemsCountAsDefaults) {
    install_fixture("garbage.QEV");
    start();
    EXPECT_TRUE(load());
    // An item that cannot be read is no error, unlike a missing line, so the count stays at zero.
    EXPECT_EQ(st.loop.error_count, 0);
    const Settings& s = st.settings;
    EXPECT_EQ(s.map_list, "MAPLIST.USA");
    EXPECT_EQ(s.tnc_port, "COM1:");
    EXPECT_EQ(s.interface_type, "KISS");
    EXPECT_EQ(s.aea, 0);
    EXPECT_EQ(s.kam, -1);
    EXPECT_EQ(s.tnc_in_use, -1);    // a number in quotes
    EXPECT_EQ(s.tnc_baud, "9600");  // a text written as a number
    EXPECT_EQ(s.sensor_600, 0);
    EXPECT_EQ(st.maps.centre_lat, 38.98f);
    // Latitude, longitude and range share one line; the zero here leaves the range after it in its
    // own place.
    EXPECT_EQ(st.maps.centre_lon, 0);
    EXPECT_EQ(st.maps.range, 32);
    EXPECT_EQ(s.max_period, 1200);
    EXPECT_EQ(s.refresh_period, 30);
    EXPECT_EQ(s.gps_tx_period, 60);
    EXPECT_EQ(s.time_zone, -8);
    EXPECT_EQ(s.wx_high, 1);
    EXPECT_EQ(s.wx_rain, 3);
    EXPECT_EQ(s.wx_wind, 99);
    EXPECT_EQ(s.saved_paths[1], "RELAY,WIDE");
    EXPECT_EQ(s.saved_views[0].lat, 39.5f);
    EXPECT_EQ(s.saved_views[0].lon, 0);
    EXPECT_EQ(s.saved_views[0].range, 16);
}

TEST_F(ConfigFile, DemoConfigurationLoads) {
    std::filesystem::copy_file(std::string(QEVA_SOURCE_DIR) + "/demo/CFIG68c.QEV",
                               fake.dir / "CFIG68c.QEV");
    start();
    ASSERT_TRUE(load());
    EXPECT_EQ(left(st.tables.stations[0], 10), "QQ0DEM    ");
    // The position starts at column 26, after ten columns of call, seven of receipt time, the '@',
    // six digits and a '/'. It is 18 columns wide: 8 for latitude, a separator and 9 for
    // longitude.
    EXPECT_EQ(mid(st.tables.stations[0], 26, 18), "3859.00N/07629.00W");
    EXPECT_EQ(st.settings.tnc_port, "COM1:");
    EXPECT_EQ(st.settings.tnc_baud, "9600");
    EXPECT_EQ(st.settings.hf, 0);
    // Set flags are -1 and clear ones 0, so the sum is zero only when both are clear.
    EXPECT_EQ(st.settings.aea + st.settings.kam, 0);
    EXPECT_EQ(st.maps.centre_lat, 38.97f);
    EXPECT_EQ(st.maps.centre_lon, 76.48f);
    EXPECT_EQ(st.maps.range, 8);
    EXPECT_FALSE(st.maps.own_position_not_set);
    // The file is in the form the program writes.
    EXPECT_EQ(config_lines(st)[6], "38.97,76.48,8");
    std::vector<std::string> file = fake.files.read_lines("\\CFIG68c.QEV");
    std::vector<std::string> written = config_lines(st);
    file[0] = written[0];  // the receipt time of the own record is the clock's
    // Comparing whole lists also checks the number of lines. A change to the written format
    // therefore needs the demo file to be updated with it.
    EXPECT_EQ(written, file);
}

}  // namespace
}  // namespace qeva::test
