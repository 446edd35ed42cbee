/*
 * Runs two operator dialogues: one changes an alarm limit or clears a raised alarm, the other
 * builds the own station's weather record from typed answers. In the entry dialogue an answer is
 * checked, converted and turned into fixed-width text, and the pieces go into the tables together
 * at the end. The questions share the metric choice in wx_own_entry, which an answer can switch on
 * for those that follow. enter_own_weather puts the earlier choice back when the dialogue is left.
 */
#include "screens/weather_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "sensors/checked_answer.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kAlarmFrameColour = 11;
constexpr float kEntryInterval = 15;  // own position and beacon after a weather entry

char last_upper(const std::string& s) {
    return s.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(s.back())));
}

// Three characters as the temperature field has them: "072", " -5", "-52".
std::string temperature_field(long t) {
    // The field holds three characters, so t must lie within -99 to 999; the range checks in
    // ask_own_weather see to that.
    if (t >= 0) return zero_pad(t, 3);
    std::string s = "-" + zero_pad(-t, 1);
    return length(s) < 3 ? " " + s : s;
}

// The 32.5 is the offset 32 plus one half, so that rounding down gives the nearest degree: 21
// Celsius is 37.8 + 32.5 = 70.3, stored as 70. A Fahrenheit value is just rounded down.
long fahrenheit(double v, bool metric) {
    return static_cast<long>(metric ? std::floor(v * 1.8 + 32.5) : std::floor(v));
}

// Gives the refusal text in the form ask_checked wants it, with "" for a value that fits. Both
// bounds are allowed values.
std::string whole_range(double v, double low, double high, const std::string& what) {
    if (v < low || v > high)
        return what + " must be " + trim(number_text(low)) + " to " + trim(number_text(high));
    return "";
}

// Ties a menu key to the setting it changes through a member pointer, so that one assignment in
// weather_alarms serves every limit. The key must be the letter written as a capital in the menu
// text, as the A of "rAnge".
struct AlarmKey {
    char key;
    const char* label;
    float Settings::*limit;
};

constexpr AlarmKey kAlarmKeys[] = {
    {'H', "High TEMP limit", &Settings::wx_high},
    {'L', "Low TEMP limit", &Settings::wx_low},
    {'R', "Rain limit in 10ths", &Settings::wx_rain},
    {'W', "Wind alarm threshold", &Settings::wx_wind},
    {'A', "Range in miles", &Settings::wx_range},
};

void show_limits(Station& st, Platform& pf) {
    const int r = std::max(st.loop.screen_rows, 3) - 1;
    pf.screen.print_at(r, 1, alarm_limits_text(st), st.settings.fg_colour);
    frame_row(st, pf, r, kAlarmFrameColour);
}

}  // namespace

std::string alarm_limits_text(const Station& st) {
    const Settings& s = st.settings;
    // The heading takes 17 characters, so the high limit starts in column 18; the other numbers
    // are then laid over the blanks at fixed columns.
    std::string row = pad(" WEATHER ALARMS: " + number_text(s.wx_high), 80);
    set_mid(row, 28, number_text(s.wx_low));
    set_mid(row, 37, number_text(s.wx_rain));
    set_mid(row, 43, number_text(s.wx_wind));
    set_mid(row, 49, number_text(s.wx_range));
    return row;
}

void weather_alarms(Station& st, Platform& pf) {
    show_limits(st, pf);
    const std::string key =
        menu_prompt(st, pf, "Change settings: HighTEMP, LowTEMP, Rain, Wind, rAnge, CLEAR-alarm");
    const AlarmKey* chosen = nullptr;
    for (const AlarmKey& k : kAlarmKeys)
        if (key.size() == 1 && key[0] == k.key) chosen = &k;
    if (chosen) {
        const std::string answer = ask(st, pf, std::string("Enter ") + chosen->label);
        // An empty answer keeps the old limit.
        if (!answer.empty()) st.settings.*(chosen->limit) = static_cast<float>(val(answer));
        clear_input_prompt(st, pf);
    } else {
        // Whatever is not a key of the table ends up here, which is why CLEAR needs no entry of
        // its own.
        st.tables.alarm_flag = false;
        st.tables.alarm_shown = false;
    }
    show_limits(st, pf);
}

namespace {

void ask_own_weather(Station& st, Platform& pf) {
    Settings& set = st.settings;
    StationTables& t = st.tables;
    // A function and not a stored value, because the answers to the wind speed and temperature
    // questions can change the setting while the dialogue runs.
    auto metric = [&] { return set.wx_own_entry != 0; };

    const std::string dir_answer = ask_checked(st, pf, "Enter Wind direction", [](const std::string& a) {
        return val(a) < 0 ? std::string("Wind direction must be 0 to 360") : std::string();
    });
    double direction = val(dir_answer);
    // A direction over 360 is stored as 000 and not asked again; 360 itself stays "360".
    if (direction > 360) direction = 0;
    const std::string direction_field = "_" + zero_pad(static_cast<long>(direction), 3);

    const std::string speed_answer =
        ask_checked(st, pf, "Enter Wind speed in MPH (end with K if KPH)", [](const std::string& a) {
            // back() needs at least one character. The limit is tested on the value in MPH,
            // converted exactly as it is for the record below: "100K" is 62.
            const bool kph = std::toupper(static_cast<unsigned char>(a.back())) == 'K';
            const double v = val(a);
            return whole_range(kph ? std::floor(v / 1.61 + 0.5) : v, 0, 999, "Wind speed");
        });
    double speed = val(speed_answer);
    if (last_upper(speed_answer) == 'K') {
        // From here on the entry is metric: the temperature and dew point are read as Celsius even
        // without a C.
        set.wx_own_entry = -1;
        speed = std::floor(speed / 1.61 + 0.5);
    }
    const std::string speed_field = "/" + zero_pad(static_cast<long>(speed), 3);

    const std::string temp_answer = ask_checked(
        st, pf, "Enter Temperature in F (end with C if Celsius)", [&](const std::string& a) {
            // The setting changes only after the answer has been taken, so the check must look for
            // the C itself.
            const bool c = metric() || std::toupper(static_cast<unsigned char>(a.back())) == 'C';
            return whole_range(static_cast<double>(fahrenheit(val(a), c)), -99, 999,
                               "Temperature in F");
        });
    if (last_upper(temp_answer) == 'C') set.wx_own_entry = -1;
    const long temperature = fahrenheit(val(temp_answer), metric());
    const std::string temperature_text = "/T" + temperature_field(temperature);

    const std::string dew_answer = ask_checked(st, pf, "Enter DewPoint", [&](const std::string& a) {
        return whole_range(static_cast<double>(fahrenheit(val(a), metric())), -99, 999,
                           "DewPoint in F");
    });
    std::string dew_field;
    if (!dew_answer.empty()) {
        const long dew = fahrenheit(val(dew_answer), metric());
        // A dew point that is not below the temperature is left out of the record.
        if (dew < temperature) dew_field = "/D" + temperature_field(dew);
    }

    const std::string rain_answer = ask_checked(
        st, pf, "Enter Rain (10ths) in the last hour (If SNOW then INCHES & end with S)",
        [](const std::string& a) { return whole_range(val(a), 0, 99, "Rain"); });
    std::string rain_field;
    if (!rain_answer.empty()) {
        // The S picks the field and is cut off before the number is read: "5S" becomes "/S05",
        // while "5" becomes "/R05".
        const bool snow = last_upper(rain_answer) == 'S';
        const std::string number = snow ? left(rain_answer, length(rain_answer) - 1) : rain_answer;
        rain_field = (snow ? "/S" : "/R") + zero_pad(static_cast<long>(val(number)), 2);
    }

    const std::string pressure_answer =
        ask_checked(st, pf, "Barometric Pressure in tenths of Millibars (last 3 digits)",
                    [](const std::string& a) { return whole_range(val(a), 0, 999, "Pressure"); });
    std::string pressure_field;
    if (!pressure_answer.empty())
        pressure_field = "/B" + zero_pad(static_cast<long>(val(pressure_answer)), 3);

    // The own record changes only once the last question is answered.
    std::string own = pad(t.stations[0], kStationRecord);
    set_mid(own, 11, mid(t.own_stamp, 2, 6));
    set_mid(own, 18, left(t.own_stamp, 8));
    // Four, four and five characters fill columns 44 to 56: 90, 12 and -5 give "_090/012/T -5". A
    // field of another width would shift what starts at column 57.
    set_mid(own, 44, direction_field + speed_field + temperature_text);
    // The rain before the pressure: its "R" must lie in columns 58-63 for the rain alarm to
    // see it, and the dew point keeps column 57 for the weather line.
    set_mid(own, 57, pad(dew_field + rain_field + pressure_field + "/WX rept", kStationRecord - 56));

    const std::string other = ask(st, pf, "Enter any other WX conditions");
    t.stations[0] = own;
    t.heard[0] = pad(left(own, 10) + t.receipt_time + "@" + mid(t.own_stamp, 2, 6) + "/" + other,
                     kHeardRecord);
    clear_input_prompt(st, pf);

    TransmitState& tx = st.transmit;
    const double now = pf.clock.now();
    // With the next times set to now, both transmissions are due at once.
    tx.position_interval = tx.beacon_interval = kEntryInterval;
    tx.next_position_time = tx.next_beacon_time = static_cast<float>(now);
}

}  // namespace

void enter_own_weather(Station& st, Platform& pf) {
    // Left with Esc: the metric choice of an answer given before goes too.
    const int metric = st.settings.wx_own_entry;
    if (!run_dialogue(st, pf, [&] { ask_own_weather(st, pf); })) st.settings.wx_own_entry = metric;
}

}  // namespace qeva
