// Part of the sensor port's other uses: NMEA output of a watched station, the map following the
// tracked station, the STREETS.GPS export and the serial mouse.
#include "sensors/nmea_output.h"

#include "sensors/gps_fixture.h"
#include "sensors/serial_mouse.h"
#include "sensors/street_export.h"
#include "core/prompt.h"
#include "core/station_ops.h"
#include "screens/store_report.h"
#include "screens/station_commands.h"

namespace qeva::test {
namespace {

// Course 090, speed 025 and altitude 000120 stand in the record as fixed digits and reappear
// unchanged in the sentences sent.
const std::string kHooked = pad("QQ2BBB    231236 @231236z3859.12N/07643.21W>090/025/A=000120", 80);

class NmeaOutput : public GpsTest {
protected:
    NmeaOutput() : GpsTest(DateTime{2026, 12, 23, 9, 0, 7}) {}
    void SetUp() override {
        GpsTest::SetUp();
        // The base set-up gives the sensor port to a GPS, so this has to come after it to turn the
        // port over to the output.
        st.settings.gps_on_sensor = 0;
        st.settings.nmea_output = -1;
        st.tables.stations[1] = kHooked;
        st.tables.count = 1;
    }
    std::string written() { return fake.serial.port(2).written(); }
};

TEST_F(NmeaOutput, HookedRecordGivesGgaThenVtg) {
    st.settings.pc_zulu = -1;
    // The PC clock runs on UTC here, so 09:00:07 is sent as it is. The VTG is built from the
    // course and speed columns, and the fields for which the record has nothing stay empty.
    send_nmea_position(st, pf, 1);
    EXPECT_EQ(written(),
              "$GPGGA,090007,3859.12,N,07643.21,W,1,,,000120,F,,,,\r\n"
              "$GPVTG,090,T,,M,025,N,,K\r\n");
}

TEST_F(NmeaOutput, TimeIsUtcAndHemispheresAreTheRecordsOwn) {
    st.settings.pc_zulu = 0;
    st.settings.time_zone = -5;
    st.tables.stations[1] = pad("QQ2BBB    231236 @231236z3351.10S/15112.12E>", 80);
    send_nmea_position(st, pf, 1);
    // In zone -5, 09:00:07 is sent as 14:00:07. The record has no altitude, so that field is
    // empty, and without a course there is no second sentence.
    EXPECT_EQ(written(), "$GPGGA,140007,3351.10,S,15112.12,E,1,,,,F,,,,\r\n");  // no VTG
    fake.serial.port(2).clear_written();
    fake.clock.reset(DateTime{2026, 12, 23, 21, 0, 7});
    // A half-hour zone must move the minutes as well: 21:00:07 less 5.5 hours is 15:30:07.
    st.settings.time_zone = 5.5;
    send_nmea_position(st, pf, 1);
    EXPECT_EQ(left(written(), 14), "$GPGGA,153007,");
    fake.serial.port(2).clear_written();
    st.settings.nmea_output = 0;
    send_nmea_position(st, pf, 1);
    send_nmea_position(st, pf, 7);
    EXPECT_EQ(written(), "");
}

// Every way of choosing a station gives the display its position: browsing with "+" and "-",
// the next weather station ("N"), and a new report of the tracked station stored while a list
// is shown.
TEST_F(NmeaOutput, BrowsingAndTheTrackedStationsStoreSendThePosition) {
    st.tables.stations[0] = pad("QQ0OWN    231236 @231236z3900.00N/07630.00Wy", 80);
    st.tables.stations[2] = pad("QQ3WX     231236 @231236z3851.00N/07701.00W_090/005/T050", 80);
    st.tables.count = 2;
    auto gga_of = [&](auto choose) {
        fake.serial.port(2).clear_written();
        choose();
        const std::string w = written();
        // The sentence name, the time and their commas take 14 characters; the next 16 are the
        // latitude, its hemisphere and the first digits of the longitude. Shorter output is
        // returned whole, so an empty one compares as empty.
        return w.size() > 25 ? w.substr(14, 16) : w;
    };
    st.screens.browse = 0;
    EXPECT_EQ(gga_of([&] { show_next_entry(st, pf, 1); }), "3859.12,N,07643.");
    EXPECT_EQ(gga_of([&] { show_next_entry(st, pf, -1); }), "3900.00,N,07630.");  // the own
    st.screens.weather_browse = -1;
    EXPECT_EQ(gga_of([&] { show_next_weather_station(st, pf); }), "3851.00,N,07701.");

    st.screen_name = "LSALL";
    // store writes to the current entry, so the position is sent only when that entry is also the
    // tracked one. The second store, with tracking off, must send nothing.
    st.tables.tracked = 1;
    st.tables.current = 1;
    EXPECT_EQ(gga_of([&] {
                  store(st, pf, pad("QQ2BBB    231237 @231237z3858.00N/07642.00W>", 80));
              }),
              "3858.00,N,07642.");
    st.tables.tracked = -1;
    EXPECT_EQ(gga_of([&] {
                  store(st, pf, pad("QQ2BBB    231238 @231238z3857.00N/07641.00W>", 80));
              }),
              "");
}

TEST_F(NmeaOutput, TrackedStationNearTheEdgeMovesTheViewAhead) {
    MapState& m = st.maps;
    m.centre_lat = 39;
    m.centre_lon = 76.5f;
    m.range = 75;  // half-windows: 0.7 degrees of latitude, 1/cos(39) of longitude
    st.tables.tracked = 1;
    st.tables.current = 1;
    // The station is 0.5 degree north and 0.4 west of the centre, against half-windows of 0.7 and
    // about 1.29.
    EXPECT_FALSE(follow_tracked_station(st, pf, false, 39.5, 76.9));  // well inside
    EXPECT_EQ(m.centre_lat, 39);
    EXPECT_TRUE(follow_tracked_station(st, pf, false, 39.8, 76.5));   // north edge
    // At 0.8 degree the station is past the edge. The new centre lies 0.56 degree beyond it, at
    // 40.36, so it has most of the window ahead to move through.
    EXPECT_NEAR(m.centre_lat, 39.8 + 0.8 * 0.7, 1e-4);
    EXPECT_NEAR(m.centre_lon, 76.5, 1e-4);
    EXPECT_NE(written(), "");
    st.tables.current = 0;  // another station
    EXPECT_FALSE(follow_tracked_station(st, pf, false, 10, 10));
    // Latitude 39.8 is 0.56 from the present centre and within the window; longitude 79 is 2.5
    // degrees away and outside it. The latitude then becomes the new centre as it is.
    EXPECT_TRUE(follow_tracked_station(st, pf, true, 39.8, 79));  // replay forces it
    EXPECT_EQ(m.centre_lat, 39.8f);
}

using StreetExport = GpsTest;

TEST_F(StreetExport, NewestFiftyWithPositionsInPrintZones) {
    st.settings.klynas = -1;
    for (int i = 1; i <= 70; ++i) {
        const std::string call = "QQ" + zero_pad(i, 2);
        st.tables.stations[i] = pad(call + "      231236 @231236z3859.11N/07629.11W-", 80);
    }
    // Entry 70 replaces the one the loop made, so the last line of the file can be told apart by
    // its call.
    st.tables.stations[70] = pad("QQ9OWN    231236 @231236z3859.11N/07629.11W-", 80);
    st.tables.stations[30] = pad("QQ30      231236 @231236z0000.00N/07629.11W-", 80);
    st.tables.stations[31] = pad("QQ31      231236 @231236z3351.10S/15112.12E-", 80);
    st.tables.count = 70;
    export_streets(st, pf);
    const auto lines = pf.files.read_lines("STREETS.GPS");
    ASSERT_EQ(lines.size(), 49u);  // 21..70 less the one at 0 degrees
    // 59.11 minutes divided by 60 gives 38.98517 degrees; west and south are negative. Each number
    // is padded to a column 14 wide.
    EXPECT_EQ(lines[0], " 38.98517     -76.48517      Type- QQ21     ");
    EXPECT_EQ(lines[9], "-33.85167      151.202       Type- QQ31     ");
    EXPECT_EQ(lines[48], " 38.98517     -76.48517      Type- QQ9OWN   ");
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), 1), 18, 31),
              " *** outputing STREETS.GPS *** ");
    st.settings.klynas = 0;
    st.tables.count = 1;
    export_streets(st, pf);
    // With the setting off, the file from before stays as it was; one station would have given a
    // single line.
    EXPECT_EQ(pf.files.read_lines("STREETS.GPS").size(), 49u);
}

class SerialMouse : public GpsTest {
protected:
    void SetUp() override {
        GpsTest::SetUp();
        st.settings.gps_on_sensor = 0;
        st.settings.mouse = "-1";
        st.screen_name = "MAP";
        // This point is outside the read-out box, so a left click means Enter unless a test moves
        // the cursor.
        st.maps.cursor_x = 300;
        st.maps.cursor_y = 200;
    }
    // One packet: buttons, x and y movement.
    static std::string packet(bool left, bool right, int dx, int dy) {
        const int x = dx & 0xFF, y = dy & 0xFF;
        // Each movement is a signed byte split in two: the top two bits go into the first byte,
        // the lower six into a byte of their own. For 5 and -3 the bytes are 204, 133 and 189. Bit
        // 7 is set in all three, and bit 6 marks the first.
        const int head = 192 + (left ? 32 : 0) + (right ? 16 : 0) + ((y >> 6) << 2) + (x >> 6);
        return {static_cast<char>(head), static_cast<char>(128 + (x & 63)),
                static_cast<char>(128 + (y & 63))};
    }
    std::string click() {
        read_mouse(st, pf);
        std::string k = st.ui.injected_key;
        // The key is cleared as it is taken, so the next call shows only what its own packets
        // cause.
        st.ui.injected_key.clear();
        return k;
    }
};

TEST_F(SerialMouse, MovementOfTheLastPacketAndStrayBytesSkipped) {
    // The two leading bytes have no top bit and cannot start a packet, so reading begins at the
    // third.
    sensor(std::string("\x05\x41", 2) + packet(false, false, 5, -3));
    EXPECT_EQ(click(), "");
    EXPECT_EQ(st.sensors.mouse_dx, 5);
    EXPECT_EQ(st.sensors.mouse_dy, -3);
    // The movements are not added up: only the last packet counts, and its values are the two ends
    // of the signed byte.
    sensor(packet(false, false, 100, 100) + packet(false, false, -128, 127));
    click();
    EXPECT_EQ(st.sensors.mouse_dx, -128);
    EXPECT_EQ(st.sensors.mouse_dy, 127);
    // A second byte without its top bit leaves that movement at 0.
    sensor(std::string("\xC0\x05\x83", 3));
    click();
    EXPECT_EQ(st.sensors.mouse_dx, 0);
    EXPECT_EQ(st.sensors.mouse_dy, 3);
}

TEST_F(SerialMouse, LeftClickIsEnterOrPInTheReadOutBoxAndTheReleaseIsFlushed) {
    sensor(packet(true, false, 4, 4));
    EXPECT_EQ(click(), "\r");
    // A press is taken as a click only, and its movement of 4 and 4 is dropped.
    EXPECT_EQ(st.sensors.mouse_dx, 0);
    // The read after a click throws away all that is waiting, so the second packet with its
    // movement of 9 is lost along with the release.
    sensor(packet(false, false, 0, 0) + packet(false, false, 9, 9));
    EXPECT_EQ(click(), "");
    EXPECT_EQ(fake.serial.port(2).waiting(), 0);  // the release packet went
    EXPECT_EQ(st.sensors.mouse_dx, 0);
    st.maps.cursor_x = 50;
    st.maps.cursor_y = 20;
    sensor(packet(true, false, 0, 0));
    EXPECT_EQ(click(), "P");
}

TEST_F(SerialMouse, RightClickIsHomeOnAListAndTheZoomBarOnTheMap) {
    st.screen_name = "POSITS";
    sensor(packet(false, true, 0, 0));
    // Extended keys are two characters, a zero byte and a code; G is the code for Home.
    EXPECT_EQ(click(), std::string(1, '\0') + "G");
    read_mouse(st, pf);  // flush
    st.screen_name = "MAP";
    st.maps.range = 16;
    st.maps.cursor_lat = 39;
    st.maps.cursor_lon = 76;
    sensor(packet(false, true, 0, 0));
    // On the map a right click opens the zoom bar instead of giving a key.
    EXPECT_EQ(click(), "");
    EXPECT_TRUE(st.sensors.zoom_bar);
    EXPECT_EQ(mid(pf.screen.text_row(pf.screen.display_page(), st.loop.screen_rows / 2), 27, 29),
              "ZOOM .1 .2 .5  1  2  4  8  16");
    read_mouse(st, pf);  // flush
    st.maps.cursor_lat = 40;  // the cursor moved to the bar
    // At 8 pixels a character, x 380 falls in text column 48, which is the 4 of the bar. The range
    // goes from 16 to 16 x 4 = 64.
    st.maps.cursor_x = 380;
    sensor(packet(true, false, 0, 0));
    EXPECT_EQ(click(), std::string(1, '\0') + "G");
    EXPECT_EQ(st.maps.range, 64);
    // The cursor returns to latitude 39, where it was when the bar was opened, not to the 40 it
    // had while pointing at the bar.
    EXPECT_EQ(st.maps.cursor_lat, 39);
    EXPECT_FALSE(st.sensors.zoom_bar);
}

TEST_F(SerialMouse, ClickEndsAWaitForKey) {
    sensor(packet(true, false, 0, 0));
    EXPECT_EQ(wait_for_key(st, pf, 20), "");  // a left click is Enter
    st.maps.cursor_x = 50;
    st.maps.cursor_y = 20;
    // The press in this second packet is discarded together with the release, so only the packet
    // pushed after the flush can end the next wait.
    sensor(packet(false, false, 0, 0) + packet(true, false, 0, 0));
    read_mouse(st, pf);  // flush the release
    sensor(packet(true, false, 0, 0));
    EXPECT_EQ(wait_for_key(st, pf, 20), "P");
}

}  // namespace
}  // namespace qeva::test
