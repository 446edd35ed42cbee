/*
 * Checks the two status rows as texts and as drawn on the screen. status_row_texts builds both
 * rows from the settings and TNC state of a Station, device_label supplies the first cell, and
 * show_status_rows puts the result on rows 23 and 24. Most tests change settings and look for one
 * cell with its bars, so they depend on the exact blanks inside a cell but not on its place in the
 * row. The defaults test fixes the places by comparing whole rows.
 */
#include <gmock/gmock.h>

#include <functional>

#include "core/status_rows.h"
#include "core/core_fixture.h"
#include "platform/fake_serial_port.h"
#include "util/text.h"

namespace qeva::test {
namespace {

using ::testing::HasSubstr;

class StatusRows : public ::testing::Test {
protected:
    CorePlatform fake;
    Station st;
};

TEST_F(StatusRows, DefaultsInTheirPlaces) {
    // A fresh Station supplies all the values, so a changed default setting breaks this test as
    // well as a changed layout.
    StatusRowTexts t = status_row_texts(st);
    EXPECT_EQ(t.first,
              "| TNC | ScrnSvr | 15|gfl| JUNK | 30/ 540|dgps|MYA RELAY      | USA | BEEPS ");
    EXPECT_EQ(t.second, " XMT | LOG | UP | DR | cw |pfl| BCNS |   VHF |FADE|VIA RELAY" +
                            std::string(19, ' '));
}

TEST_F(StatusRows, UpperCaseOnLowerCaseOff) {
    // The last field tells which row holds the cell. XMT has no bar in its pattern because it
    // opens the second row. The beeps case runs the other way round: quiet set to 0 gives the
    // upper case.
    struct Case {
        const char* name;
        std::function<void(Station&)> on, off;
        const char *upper, *lower;
        bool second;
    } cases[] = {
        {"screen saver", [](Station& s) { s.settings.screen_saver = -1; },
         [](Station& s) { s.settings.screen_saver = 0; }, "| SCRNSVR ", "| ScrnSvr ", false},
        {"junk", [](Station& s) { s.tnc.ctrl_filter = true; },
         [](Station& s) { s.tnc.ctrl_filter = false; }, "| JUNK ", "| junk ", false},
        {"dgps", [](Station& s) { s.settings.dgps = -1; }, [](Station& s) { s.settings.dgps = 0; },
         "|DGPS", "|dgps", false},
        {"beeps", [](Station& s) { s.settings.quiet = 0; },
         [](Station& s) { s.settings.quiet = -1; }, "| BEEPS ", "| beeps ", false},
        {"xmt", [](Station& s) { s.settings.transmit = true; },
         [](Station& s) { s.settings.transmit = false; }, " XMT ", " xmt ", true},
        {"log", [](Station& s) { s.settings.logging = true; },
         [](Station& s) { s.settings.logging = false; }, "| LOG ", "| log ", true},
        {"uplinks", [](Station& s) { s.settings.uplinks = true; },
         [](Station& s) { s.settings.uplinks = false; }, "| UP ", "| up ", true},
        {"dr", [](Station& s) { s.settings.dead_reckoning = true; },
         [](Station& s) { s.settings.dead_reckoning = false; }, "| DR ", "| dr ", true},
        {"cw", [](Station& s) { s.settings.morse_announce = true; },
         [](Station& s) { s.settings.morse_announce = false; }, "| CW ", "| cw ", true},
        {"pfl", [](Station& s) { s.settings.fine_filter = true; },
         [](Station& s) { s.settings.fine_filter = false; }, "|PFL", "|pfl", true},
        {"fade", [](Station& s) { s.settings.fade = true; },
         [](Station& s) { s.settings.fade = false; }, "|FADE", "|fade", true},
    };
    for (const Case& c : cases) {
        // Both states are set explicitly on a new Station, so the result depends neither on the
        // default of the flag nor on the case before.
        Station s;
        c.on(s);
        StatusRowTexts on = status_row_texts(s);
        c.off(s);
        StatusRowTexts off = status_row_texts(s);
        EXPECT_THAT(c.second ? on.second : on.first, HasSubstr(c.upper)) << c.name;
        EXPECT_THAT(c.second ? off.second : off.first, HasSubstr(c.lower)) << c.name;
    }
}

TEST_F(StatusRows, TransmitIsShownOffWithoutATnc) {
    // Transmit is still on by default here; the port name alone turns the cell to lower case.
    st.settings.tnc_port = "NONE";
    EXPECT_EQ(left(status_row_texts(st).second, 5), " xmt ");
}

TEST_F(StatusRows, DeviceLabelTheLaterDeviceWins) {
    // Where a row sets two devices it shows which one wins: GPS over DF, STRTS over GPS, ARNAV
    // over STRTS, DLRME over ARNAV, and no_gps over them as OFF. A mouse beside the weather
    // station gives T/M. The labels are blank-padded to six characters with the bar, which keeps
    // the next cell in place.
    struct Case {
        std::function<void(Settings&)> set;
        const char* label;
    } cases[] = {
        {[](Settings&) {}, "| TNC "},
        {[](Settings& s) { s.weather_station = -1; }, "| WX  "},
        {[](Settings& s) { s.weather_station = -1, s.mouse = "-1"; }, "| T/M "},
        {[](Settings& s) { s.df_unit = -1; }, "| DF  "},
        {[](Settings& s) { s.gps_via_tnc = -1; }, "| SPM "},
        {[](Settings& s) { s.gps_via_tnc = -1, s.hsp = -1; }, "| HSP "},
        {[](Settings& s) { s.gps_on_sensor = -1, s.df_unit = -1; }, "| GPS "},
        {[](Settings& s) { s.gps_on_sensor = -1, s.klynas = -1; }, "|STRTS"},
        {[](Settings& s) { s.arnav = -1, s.klynas = -1; }, "|ARNAV"},
        {[](Settings& s) { s.nmea_output = -1, s.arnav = -1; }, "|DLRME"},
        {[](Settings& s) { s.nmea_output = -1, s.no_gps = true; }, "| OFF "},
    };
    for (const Case& c : cases) {
        Station s;
        c.set(s.settings);
        EXPECT_EQ(device_label(s), c.label);
    }
}

TEST_F(StatusRows, NumbersAndTexts) {
    Settings& s = st.settings;
    s.range_limit = 50;
    s.morse_wpm = 20;
    s.refresh_period = 5;
    s.gps_tx_period = 180;
    s.alias = "WIDE";
    s.map_list = "MAPLIST.EU";
    s.unproto = "WIDE2-2";
    s.hf = -1;
    st.tnc.dual_port = true;
    StatusRowTexts t = status_row_texts(st);
    // The Morse speed comes first and the range limit second; the default row shows gfl in place
    // of the range number. The periods are not padded, so 5/ 180 is one character shorter than 30/
    // 540.
    EXPECT_THAT(t.first, HasSubstr("| 20| 50| JUNK | 5/ 180|"));
    // The alias is padded to the width it has with RELAY, and the map cell shows what follows the
    // dot in MAPLIST.EU.
    EXPECT_THAT(t.first, HasSubstr("|MYA WIDE       | EU  |"));
    EXPECT_THAT(t.second, HasSubstr("| 2*HF  |FADE|VIA WIDE2-2 "));
}

TEST_F(StatusRows, AcceptanceLabel) {
    Settings& s = st.settings;
    EXPECT_THAT(status_row_texts(st).second, HasSubstr("| BCNS "));
    // The settings add up from here: network_only stays 0, yet dx_cluster replaces othr and
    // special_event then replaces *DX*. Both are cleared again before FREQ is checked, so that
    // step shows only that FREQ wins over othr.
    s.network_only = 0;
    EXPECT_THAT(status_row_texts(st).second, HasSubstr("| othr "));
    s.dx_cluster = -1;
    EXPECT_THAT(status_row_texts(st).second, HasSubstr("| *DX* "));
    s.special_event = true;
    EXPECT_THAT(status_row_texts(st).second, HasSubstr("|*SPCL*"));
    s.special_event = false, s.dx_cluster = 0, s.morse_freq_announce = -1;
    EXPECT_THAT(status_row_texts(st).second, HasSubstr("|FREQ|"));
}

TEST_F(StatusRows, DrawnOnTheTwoRowsAboveTheBottomInARedFrame) {
    show_status_rows(st, fake.pf);
    EXPECT_EQ(left(fake.row(23), 6), "| TNC ");
    EXPECT_EQ(left(fake.row(24), 5), " XMT ");
    Screen& sc = fake.screen;
    // The two points are the top left and bottom right corners of the frame, so one box has to
    // enclose both rows across the 640 columns.
    EXPECT_EQ(sc.point(0, sc.row_top(23)), 12);
    EXPECT_EQ(sc.point(639, sc.row_bottom(24)), 12);
}

}  // namespace
}  // namespace qeva::test
