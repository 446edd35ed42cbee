/*
 * Drives the keyboard menus against a station state in memory, with a faked keyboard, clock,
 * screen and serial port. Most tests queue a sequence of keys, let the dispatcher work through the
 * nested menus, and then read the result from the station's settings, the two status rows, the
 * screen or the bytes written to the TNC port. The later tests skip the dispatcher and run the
 * menu tables directly, entry by entry. Settings persist between presses within a test, so several
 * tests build on the state left by their previous press.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "control/menus.h"
#include "core/config_file.h"
#include "core/status_rows.h"
#include "control/keys_fixture.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class Menus : public KeysTest {
protected:
    // The TNC goes on port 1, the same port tnc_written() reads back. Tests that expect
    // transmitted bytes call this first.
    void open_tnc() { st.tnc.tnc_port = fake.serial.open(1, "9600"); }
    std::string tnc_written() { return fake.serial.port(1).written(); }
    // Builds the two status rows from the station state, not from the screen. A test can therefore
    // tell a changed setting apart from a row that was not redrawn.
    std::string both_rows() {
        StatusRowTexts t = status_row_texts(st);
        return t.first + "\n" + t.second;
    }
};

TEST_F(Menus, PromptTextsOnTheBottomRow) {
    struct Case {
        std::vector<std::string> keys;
        std::string_view text;
    } cases[] = {
        {{"C"}, "CONTROLS:  Bands...,  DR,  Filters..., Log,  Xmt,  Uplnks,  cW"},
        {{"C", "F"}, "FILTERS:  BeaconsOnly, Junk, Fade-to-gray, PosFltr, OtherPkts, Gateway"},
        {{"C", "B"}, "BANDS:  2PORT,  HF,  VHF"},
        {{"C", "W"}, "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test"},
        {{"F"}, "FILE CMDs: Append,ChgMpLst,DOS,Export,Load,OrderLsts,Replay,Save,ZeroMem"},
        {{"I"}, "INPUTS:  AddOBJ, DF-brg/sig, My-pos, PwrHtGain"},
        {{"O"}, "OPERATIONS:  COMM, Digipath, Find, Ping, Query, ReplayTrks, UnprotoVIA"},
        {{"O", "C"}, "COMMunicate with GPS, WX, DF or TNC port"},
        {{"W"}, "WX cmds:  Alarms, EnterWX, GetNWSsites, LoadWXfile, Query, ShowNWSsites"},
        {{alt('S')}, "SETUP:  GPS..., Modes..., Other..., POSrate, SAVE, TNC"},
        {{alt('S'), "O"}, "OTHER SETTINGS:  AGL(avg gnd level), Beeps,  MagVar,  ScreenSaver,  Zone"},
        {{alt('S'), "M"}, "MODES:  Amtor,  DX, Grid-square,  Ignore,  Master,  Slave,  WIDE"},
        {{alt('S'), "G"}, "GPS OPTIONS:  ARNAV, DGPS, GGA, HSP, Klynas, No-GPS, SPM, Timesync"},
    };
    for (const Case& c : cases) {
        for (const std::string& k : c.keys) fake.keyboard.push(k);
        // The menu waits on the prompt: look at the bottom row while it does.
        std::string seen;
        // The hook runs when the code under test waits for input. It must advance the clock
        // itself, or the wait would never see time pass, and it queues a carriage return so that
        // the menu ends without running into its timeout.
        fake.clock.set_idle_hook([&](double s) {
            // Only the first wait with an empty key queue counts. For {"C", "F"} that skips any
            // wait while F is still queued, so the row captured is the FILTERS prompt and not the
            // CONTROLS one.
            if (seen.empty() && !fake.keyboard.pending()) seen = row(rows());
            fake.clock.advance(s);
            fake.keyboard.push("\r");
        });
        key_dispatcher(st, pf);
        // The whole 80-column row is compared, so text left over from a longer, earlier prompt
        // would fail the case.
        EXPECT_EQ(seen, pad(" " + std::string(c.text) + " ? _", 80)) << c.text;
        // The hook may have queued more carriage returns than the menu read; one left behind would
        // be taken as the first key of the next case.
        fake.keyboard.clear();
    }
}

TEST_F(Menus, LeftAloneForTwentySecondsChangesNothing) {
    const char* menu_keys[] = {"C", "F", "I", "O", "W"};
    for (const char* k : menu_keys) {
        const std::string before = both_rows();
        const double start = pf.clock.elapsed();
        press(k);
        EXPECT_GE(pf.clock.elapsed() - start, 20) << k;
        // The upper bound shows that the menu gives up after one wait of twenty seconds and does
        // not start a second one.
        EXPECT_LT(pf.clock.elapsed() - start, 21) << k;
        EXPECT_EQ(both_rows(), before) << k;
        EXPECT_EQ(row(rows()), std::string(80, ' ')) << k;
    }
    const std::string before = both_rows();
    press(alt('S'));
    EXPECT_EQ(both_rows(), before);
    // The setup menu also offers SAVE, so a timeout must not write the configuration file.
    EXPECT_FALSE(std::filesystem::exists(fake.dir / "CFIG68c.QEV"));
}

TEST_F(Menus, TogglesShowOnTheStatusRows) {
    struct Case {
        std::vector<std::string> keys;
        const char* shows;
    } cases[] = {
        {{"C", "X"}, " xmt "},
        {{"C", "L"}, "| log "},
        {{"C", "U"}, "| up "},
        {{"C", "D"}, "| dr "},
        {{"C", "F", "J"}, "| junk "},
        {{"C", "F", "F"}, "|fade"},
        {{"C", "F", "P"}, "|PFL"},
        {{"C", "F", "O"}, "| othr "},
        {{"C", "B", "2"}, "| 2*"},
        {{"C", "W", "E"}, "| CW "},
        {{alt('S'), "O", "S"}, "| SCRNSVR "},
        {{alt('S'), "O", "B"}, "| beeps "},
        {{alt('S'), "G", "D"}, "|DGPS"},
        {{alt('S'), "G", "N"}, "| OFF "},
        {{alt('S'), "G", "H"}, "| HSP "},
        {{alt('S'), "G", "S"}, "| SPM "},
        {{alt('S'), "M", "D"}, "| *DX* "},
        {{alt('S'), "M", "I"}, "|*SPCL*"},
    };
    for (const Case& c : cases) {
        Station fresh;
        fresh.screen_name = "MAP";
        // These keys are toggles, so each case needs a new station: a setting left on by an
        // earlier case would be switched off again by the same key.
        st = std::move(fresh);
        // The text must be absent beforehand, otherwise the check after the key would pass even if
        // the key did nothing.
        ASSERT_THAT(both_rows(), Not(HasSubstr(c.shows))) << c.shows;
        for (const std::string& k : c.keys) fake.keyboard.push(k);
        key_dispatcher(st, pf);
        EXPECT_THAT(both_rows(), HasSubstr(c.shows)) << c.shows;
        // The menu drew the rows itself (the fine filter's POSITIONS list puts its legend there).
        if (std::string_view(c.shows) != "|PFL") {
            // Compares the screen itself, which fails if the setting changed but the menu did not
            // redraw the status rows.
            EXPECT_THAT(row(rows() - 2) + "\n" + row(rows() - 1), HasSubstr(c.shows)) << c.shows;
        }
    }
}

TEST_F(Menus, GatewayRange) {
    press({"C", "F", "R", "5", "0", "\r"});
    EXPECT_FLOAT_EQ(st.settings.range_limit, 50);
    // An answer of 1 is not stored as a range of one: it gives 8192, while 50 above is taken as
    // typed.
    press({"C", "F", "R", "1", "\r"});
    EXPECT_FLOAT_EQ(st.settings.range_limit, 8192);
    // Esc leaves it as it was.
    st.settings.range_limit = 25;
    press({"C", "F", "R", "9", "\x1b"});
    EXPECT_FLOAT_EQ(st.settings.range_limit, 25);
}

TEST_F(Menus, JunkFilterWarnsWhenSwitchedOn) {
    // The warning belongs to switching on, so the filter has to start off.
    st.tnc.ctrl_filter = false;
    press({"C", "F", "J"});
    EXPECT_THAT(row(rows() - 2), HasSubstr("The JUNK filter will slow packet processing."));
}

TEST_F(Menus, FadeOffNotesTheTime) {
    fake.clock.advance(100);
    press({"C", "F", "F"});
    EXPECT_FALSE(st.settings.fade);
    EXPECT_GE(st.loop.fade_off_time, 0);
}

TEST_F(Menus, BandsSwapTheRelayPath) {
    open_tnc();
    press({"C", "B", "H"});
    EXPECT_TRUE(st.settings.hf_on());
    EXPECT_EQ(st.settings.unproto, "NONE");
    press({"C", "B", "V"});
    EXPECT_FALSE(st.settings.hf_on());
    EXPECT_EQ(st.settings.unproto, "RELAY");
    // Only the stock paths are swapped. RELAY became NONE on HF and came back on VHF, but a path
    // the operator chose, here WIDE2-2, survives the change of band.
    st.settings.unproto = "WIDE2-2";
    press({"C", "B", "H"});
    EXPECT_EQ(st.settings.unproto, "WIDE2-2");
}

TEST_F(Menus, MorseSpeed) {
    press({"C", "W", "S", "2", "5", "\r"});
    EXPECT_FLOAT_EQ(st.settings.morse_wpm, 25);
    // An empty answer keeps the speed of 25 set just before; it is not read as zero.
    press({"C", "W", "S", "\r"});
    EXPECT_FLOAT_EQ(st.settings.morse_wpm, 25);
}

TEST_F(Menus, PingAndWeatherQueryGoStraightToTheTnc) {
    open_tnc();
    press({"O", "P"});
    EXPECT_THAT(tnc_written(), HasSubstr("Ping! (test pkt via RELAY)\r"));
    // Without this the first ping would still be in the buffer and the check that none is sent
    // with transmit off would fail.
    fake.serial.port(1).clear_written();
    st.settings.transmit = false;
    press({"O", "P"});
    EXPECT_THAT(tnc_written(), Not(HasSubstr("Ping!")));
    press({"W", "Q"});
    EXPECT_THAT(tnc_written(), HasSubstr("?WX?\r"));
}

TEST_F(Menus, ShowNwsSitesIsNotThereYet) {
    press({"W", "S"});
    EXPECT_THAT(row(rows() - 2), HasSubstr("Not yet implemented.."));
}

TEST_F(Menus, OtherSettingsQuestions) {
    press({alt('S'), "O", "A", "2", "5", "0", "\r"});
    EXPECT_FLOAT_EQ(st.settings.ground_level, 250);
    press({alt('S'), "O", "Z", "-", "6", "\r"});
    EXPECT_FLOAT_EQ(st.settings.time_zone, -6);
    press({alt('S'), "O", "M", "-", "1", "1", "\r"});
    EXPECT_FLOAT_EQ(st.settings.mag_variation, -11);
    EXPECT_THAT(row(rows() - 1), HasSubstr("MagVar only corrects Magnetic DF BEAM HEADINGS"));
    press({alt('S'), "O", "A", "\x1b"});
    EXPECT_FLOAT_EQ(st.settings.ground_level, 250);
}

TEST_F(Menus, MasterAndSlave) {
    struct Case {
        int from;
        const char* key;
        int to;
    } cases[] = {{0, "M", 1}, {1, "M", 0}, {-1, "M", 0}, {0, "S", -1}, {-1, "S", 0}, {1, "S", 0}};
    for (const Case& c : cases) {
        st.mode = c.from;
        press({alt('S'), "M", c.key});
        EXPECT_EQ(st.mode, c.to) << c.from << c.key;
    }
}

TEST_F(Menus, DxClusterModeOnAndOff) {
    // This is the view restored on leaving the mode. Entering moves the map to latitude 15 and
    // range 8192; the second press brings back 39 and 64 and leaves the CLUSTER path row blank.
    st.maps.end_view = {39, 76.5f, 64};
    st.tables.paths[3] = pad("QQ1DX>QEVA,CLUSTER", 80);
    press({alt('S'), "M", "D"});
    EXPECT_TRUE(st.settings.other_packets());
    EXPECT_TRUE(st.settings.morse_announce);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 15);
    EXPECT_FLOAT_EQ(st.maps.range, 8192);
    press({alt('S'), "M", "D"});
    EXPECT_FALSE(st.settings.other_packets());
    EXPECT_FALSE(st.settings.morse_announce);
    EXPECT_FLOAT_EQ(st.maps.centre_lat, 39);
    EXPECT_FLOAT_EQ(st.maps.range, 64);
    EXPECT_EQ(st.tables.paths[3], std::string(80, ' '));
}

TEST_F(Menus, GridSquareModeDropsTheHookAndAsksForThePositionsList) {
    st.tables.hooked = 4;
    press({alt('S'), "M", "G"});
    EXPECT_TRUE(st.settings.grid_square);
    EXPECT_EQ(st.tables.hooked, -1);
    EXPECT_TRUE(st.settings.other_packets());
    SetupResult r;
    setup_key(st, pf, "P", r);
    EXPECT_TRUE(r.do_pos);
    // The same result object is passed again, so this also shows that a key other than P resets
    // the request from the previous call.
    setup_key(st, pf, "T", r);
    EXPECT_FALSE(r.do_pos);
}

TEST_F(Menus, WideAlias) {
    open_tnc();
    press({alt('S'), "M", "W", "W"});
    EXPECT_EQ(st.settings.alias, "WIDE");
    EXPECT_EQ(mid(st.tables.stations[0], 45, 14), "WIDE (manual) ");
    press({alt('S'), "M", "W", "\r"});
    EXPECT_EQ(st.settings.alias, "WIDE");
    // With HF on, the R answer gives the alias ECHO.
    st.settings.hf = -1;
    press({alt('S'), "M", "W", "R"});
    EXPECT_EQ(st.settings.alias, "ECHO");
}

TEST_F(Menus, SetupSaveWritesTheConfiguration) {
    press({alt('S'), "S", "\r"});
    EXPECT_TRUE(std::filesystem::exists(fake.dir / "CFIG68c.QEV"));
}

TEST_F(Menus, GpsOptions) {
    press({alt('S'), "G", "H"});
    EXPECT_NE(st.settings.hsp, 0);
    EXPECT_NE(st.settings.gps_via_tnc, 0);
    EXPECT_EQ(st.settings.gps_on_sensor, 0);
    EXPECT_FLOAT_EQ(st.settings.gps_tx_period, 180);
    press({alt('S'), "G", "T"});
    EXPECT_TRUE(st.sensors.timesync);
    press({alt('S'), "G", "K"});
    EXPECT_NE(st.settings.klynas, 0);
}

TEST_F(Menus, DosShellWithoutATerminalSaysSo) {
    // A precondition: with a shell allowed, the key would go on to the shell instead of the
    // message checked here.
    ASSERT_FALSE(pf.shell_allowed);
    press({"F", "D"});
    EXPECT_THAT(row(rows() - 1), HasSubstr("No terminal to run a shell on."));
}

}  // namespace
}  // namespace qeva::test

namespace qeva::test {
namespace {

// Every menu is a table: its keys are distinct, and a key that names no entry changes no
// setting and draws nothing on the menu row. COMM is the one menu whose other keys do something:
// they open the sensor port's terminal.
TEST_F(Menus, EveryMenuWalked) {
    for (const Menu* m : all_menus()) {
        std::set<std::string_view> keys;
        for (const MenuEntry& e : m->entries) {
            // insert() reports false in second when the key was already in the set, which is how a
            // duplicate is caught.
            EXPECT_TRUE(keys.insert(e.key).second) << m->name << " has key " << e.key << " twice";
            EXPECT_NE(e.action, nullptr) << m->name << " " << e.key;
        }
        EXPECT_THAT(std::string(m->prompt), HasSubstr(std::string(m->name))) << m->name;
        if (m == &kCommMenu) continue;
        // Picks a key the menu does not use: Y normally, or ~ where Y is an entry. The assertion
        // below stops the test if both are taken.
        const char* unlisted = find_menu_entry(*m, "Y") == nullptr ? "Y" : "~";
        ASSERT_EQ(find_menu_entry(*m, unlisted), nullptr) << m->name;
        // The configuration lines serve as a snapshot of the settings, so a stray change to any
        // setting written there shows up without naming it.
        const std::vector<std::string> before = config_lines(st);
        const std::string bottom = row(rows());
        EXPECT_FALSE(run_menu_key(*m, st, pf, unlisted)) << m->name;
        EXPECT_EQ(config_lines(st), before) << m->name;
        EXPECT_EQ(row(rows()), bottom) << m->name;
    }
}

TEST_F(Menus, CommOtherKeysOpenTheSensorTerminal) {
    for (const char* key : {"W", "D", "G"}) {
        st.settings.gps_via_tnc = 0;
        comm_key(st, pf, key);
        EXPECT_EQ(row(rows() - 1), pad("COMM port not activated for that device...", 80)) << key;
        // The three keys give the same message, so it must be wiped or a key that printed nothing
        // would still pass.
        pf.screen.clear();
    }
}

// Each entry's key reaches its own action: one observable effect per entry not shown on the
// status rows.
TEST_F(Menus, EntriesReachTheirActions) {
    struct Case {
        const Menu* menu;
        const char* key;
        // Tells whether the entry has had its effect. It has to be false on a new station and true
        // after the key, so a default value cannot pass for the action.
        std::function<bool(const Station&)> done;
    } cases[] = {
        {&kModesMenu, "A", [](const Station& s) { return s.settings.amtor != 0; }},
        {&kModesMenu, "M", [](const Station& s) { return s.mode == 1; }},
        {&kModesMenu, "S", [](const Station& s) { return s.mode == -1; }},
        {&kModesMenu, "O", [](const Station& s) { return s.settings.nmea_output == -1; }},
        {&kModesMenu, "P", [](const Station& s) { return s.ui.pdc_mode; }},
        {&kGpsMenu, "A", [](const Station& s) { return s.settings.arnav == -1; }},
        {&kGpsMenu, "G", [](const Station& s) { return s.ui.gga_only; }},
        {&kGpsMenu, "K", [](const Station& s) { return s.settings.klynas == -1; }},
        {&kGpsMenu, "T", [](const Station& s) { return s.sensors.timesync; }},
        {&kGpsMenu, "S",
         [](const Station& s) {
             // SPM and HSP both route GPS through the TNC with a period of 180; hsp staying 0 is
             // what tells them apart.
             return s.settings.gps_via_tnc == -1 && s.settings.gps_on_sensor == 0 &&
                    s.settings.gps_tx_period == 180 && s.settings.hsp == 0;
         }},
        {&kCwMenu, "E", [](const Station& s) { return s.settings.morse_announce; }},
        {&kFiltersMenu, "O", [](const Station& s) { return s.settings.network_only == 0; }},
        {&kBandsMenu, "H", [](const Station& s) { return s.settings.hf == -1; }},
        {&kControlsMenu, "X", [](const Station& s) { return s.settings.transmit == 0; }},
    };
    for (const Case& c : cases) {
        Station fresh;
        fresh.screen_name = "MAP";
        st = std::move(fresh);
        ASSERT_FALSE(c.done(st)) << c.menu->name << " " << c.key;
        EXPECT_TRUE(run_menu_key(*c.menu, st, pf, c.key)) << c.menu->name << " " << c.key;
        EXPECT_TRUE(c.done(st)) << c.menu->name << " " << c.key;
    }
}

}  // namespace
}  // namespace qeva::test
