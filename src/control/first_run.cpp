// The first-run questions: asked on the input row when there is no configuration file yet. The
// answers stay in memory until the operator saves the configuration.
#include "core/config_file.h"
#include "core/prompt.h"
#include "control/startup.h"
#include "core/status_field.h"
#include "core/station.h"
#include "maps/map_cursor.h"
#include "platform/platform.h"
#include "sensors/gps_setup.h"
#include "tnc/feed_tnc.h"
#include "transmit/queries.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kWarnColour = 12;

// Nothing runs before the station knows what it is, so the operator gets a long time to answer;
// an unattended first start still goes on with the defaults in the end.
constexpr double kAnswerLimit = 3600;

std::string ask_patiently(Station& st, Platform& pf, std::string_view question) {
    return ask(st, pf, question, kAnswerLimit);
}

// Answers are judged by this one upper-case letter after trimming, so "none", "N" and " no" all
// count as N.
char first_letter(const std::string& answer) {
    return at(ucase(trim(answer)), 1);
}

// 1..4, 0 for anything else.
int com_number(const std::string& answer) {
    // Only whole numbers pass: "3" gives 3, while 2.5 fails the comparison with its truncated self
    // and 5 fails the range. The range is tested first, so the cast never sees a value too large
    // for an int.
    const double n = val(answer);
    return (n >= 1 && n <= 4 && n == static_cast<int>(n)) ? static_cast<int>(n) : 0;
}

// Sensor port 3 with TNC 1, 4 with 2, 1 with 3 and 2 with 4 share an interrupt.
bool interrupt_conflict(int sensor, int tnc) {
    return (sensor == 3 && tnc == 1) || (sensor == 4 && tnc == 2) || (sensor == 1 && tnc == 3) ||
           (sensor == 2 && tnc == 4);
}

void ask_tnc(Station& st, Platform& pf, int& tnc_com) {
    Settings& s = st.settings;
    std::string port = trim(ask_patiently(st, pf, "Enter TNC COM port (1,2,3,4 or None) [1]"));
    if (port.empty()) port = "1";
    if (first_letter(port) == 'N') {
        s.tnc_port = "NONE";
        s.tnc_in_use = 0;
        s.transmit = false;
        return;
    }
    s.tnc_port = "COM" + port + ":";
    s.tnc_in_use = -1;
    tnc_com = com_number(port);
    const std::string baud = trim(ask_patiently(st, pf, "TNC baud rate (9600)"));
    if (!baud.empty()) s.tnc_baud = baud;
    if (first_letter(ask_patiently(st, pf, "Band HF or VHF (VHF)")) == 'H') {
        // Replaces the RELAY path that first_run_questions set beforehand, so those defaults have
        // to be in place before this question.
        s.hf = -1;
        s.unproto = "NONE";
    }
    const char type = first_letter(ask_patiently(st, pf, "Type of TNC (AEA, KAM or TAPR)"));
    if (type == 'A') s.aea = -1;
    if (type == 'K') s.kam = -1;
}

void ask_clock(Station& st, Platform& pf) {
    Settings& s = st.settings;
    // The zone of -5 stands unless the answer lies strictly between -12 and 12: -8 replaces it,
    // while 12 or -12 leaves it.
    s.time_zone = -5;
    s.pc_zulu = 0;
    if (first_letter(ask_patiently(st, pf, "PC clock in (Z)ulu or (L)ocal? (L)")) == 'Z')
        s.pc_zulu = -1;
    const double zone = val(ask_patiently(st, pf, "Enter Time Zone (-5 if EST, -8 if PST etc)"));
    if (zone > -12 && zone < 12) s.time_zone = static_cast<float>(zone);
}

// Each device sets its own flag and baud rate, and all but the mouse then go on to
// ask_gps_periods. A letter that matches no case gives the sensor port up as NONE.
void ask_device(Station& st, Platform& pf) {
    Settings& s = st.settings;
    const char device = first_letter(ask_patiently(
        st, pf, "Type of device on " + s.sensor_port + " (Wx, Df, Gps, Loran, Mouse)"));
    switch (device) {
        case 'W': {
            s.weather_station = -1;
            s.sensor_baud = "2400";
            s.refresh_period = 20;
            const std::string rain =
                trim(ask_patiently(st, pf, "RainGuage in 100ths, 10ths or none (100,10, or 0)"));
            s.rain_gauge = rain == "100" ? 100 : rain == "10" ? 10 : 0;
            break;
        }
        case 'D':
            s.df_unit = -1;
            s.sensor_baud = "2400";
            s.refresh_period = 10;
            if (first_letter(ask_patiently(st, pf, "(D)oppler Systems or VANEX design")) == 'D') {
                s.df_unit = 99;
                s.sensor_baud = "300";
            }
            break;
        case 'G':
        case 'L':
        case 'O': {
            if (device == 'O')
                s.nmea_output = -1;
            else
                s.gps_on_sensor = -1;
            s.gps_tx_period = 180;
            const std::string baud = trim(ask_patiently(st, pf, " NMEA-0183 baudrate (4800)"));
            s.sensor_baud = baud.empty() ? "4800" : baud;
            break;
        }
        case 'M':
            s.mouse = "-1";
            s.sensor_baud = "1200";
            // Returns instead of breaking, so that a mouse skips the period questions below.
            return;
        default:
            s.sensor_port = "NONE";
            break;
    }
    ask_gps_periods(st, pf);
}

// Two beeps with pauses, so that the warning above is seen before the next question.
void warning_beeps(Station& st, Platform& pf) {
    beep(st, pf);
    pf.clock.sleep(1);
    beep(st, pf);
    pf.clock.sleep(3);
}

void ask_sensor(Station& st, Platform& pf, int tnc_com) {
    Settings& s = st.settings;
    std::string port = trim(ask_patiently(
        st, pf, "Which port is GPS/LORAN/DF/WX/MOUSE on?  COM (1,2,3,4 or None) [N]"));
    if (port.empty()) port = "N";
    if (first_letter(port) == 'N') {
        s.sensor_port = "NONE";
        return;
    }
    s.sensor_port = "COM" + port + ":";
    const int sensor_com = com_number(port);
    bool alert = false;
    // Sensor port 4 with TNC port 2, for example, ends here with the sensor port set to NONE and
    // ask_device never called.
    if (interrupt_conflict(sensor_com, tnc_com)) {
        // Nothing can work on a port that fights the TNC for its interrupt.
        show_message(st, pf, "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", kWarnColour);
        s.sensor_port = "NONE";
        alert = true;
    } else {
        ask_device(st, pf);
    }
    // Every conflicting pair contains a 3 or a 4, so a conflict always brings this warning as
    // well; the numbers still hold the ports as answered, although the setting may be NONE by now.
    if (sensor_com > 2 || tnc_com > 2) {
        const int r = st.loop.screen_rows;
        pf.screen.print_at(
            r, 1,
            pad("WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!", 80),
            st.settings.fg_colour);
        frame_row(st, pf, r, kWarnColour);
        alert = true;
    }
    if (alert) warning_beeps(st, pf);
}

// The shipped feed login names no one yet: it gets the operator's call.
void fill_in_feed_call(Platform& pf, const std::string& call) {
    // The call arrives padded to nine characters, so the blanks have to go before it is compared.
    if (rtrim(call) == "NOCALL" || !pf.files.exists(kFeedLoginFile)) return;
    const std::vector<std::string> lines = pf.files.read_lines(kFeedLoginFile);
    const std::vector<std::string> filled = feed_login_with_call(lines, call);
    if (filled != lines) pf.files.write_lines(kFeedLoginFile, filled);
}

}  // namespace

// Runs the questions and then builds the starting state from the answers. The order matters: the
// TNC defaults come before ask_tnc, which may replace them, and ask_tnc before ask_sensor, which
// checks its port against the TNC's.
void first_run_questions(Station& st, Platform& pf) {
    Settings& s = st.settings;
    StationTables& t = st.tables;
    show_in_status_field(st, pf, "", s.bg_colour);

    std::string call = trim(ask_patiently(st, pf, "Enter your radio CALLSIGN ?  "));
    // An empty or too short answer becomes NOCALL, which also keeps fill_in_feed_call from
    // touching the login file.
    if (length(call) < 3) call = "NOCALL";
    // Nine characters plus the blank added below give the ten-character head that device_service
    // in the main loop compares to recognise the own station's record.
    call = pad(ucase(call), 9);
    fill_in_feed_call(pf, call);

    s.tnc_baud = "9600";
    s.interface_type = "TNC";
    s.unproto = "RELAY";
    // Stays 0 without a TNC, which neither conflicts with a sensor port nor counts as COM3 or
    // COM4.
    int tnc_com = 0;
    ask_tnc(st, pf, tnc_com);
    ask_clock(st, pf);
    ask_sensor(st, pf, tnc_com);
    clear_input_prompt(st, pf);
    pf.clock.set_zulu(s.pc_zulu != 0);

    st.screen_name = "MAP";
    cursor_update(st, pf);
    // Entry 0 of both tables is the own station. The zero position is only a placeholder, which is
    // why default_position and own_position_not_set are raised below.
    t.stations[0] = pad(call + " " + t.receipt_time + t.own_stamp + "0000.00N/00000.00W/NewUser",
                        kStationRecord);
    t.heard[0] = pad(call + " " + t.receipt_time + t.own_stamp + "QEVA " + s.version + " on line.",
                     kHeardRecord);
    st.maps.centre_lat = s.view_lat = 0;
    st.maps.centre_lon = s.view_lon = 0;
    st.maps.range = s.view_range = 8192;
    s.default_position = true;
    st.maps.own_position_not_set = true;
    s.first_run_unsaved = true;
    s.logging = false;
    // A new station asks who is around as soon as it is on the air.
    queue_query(st, s.query_text);
}

}  // namespace qeva
