/*
 * Asks for a direction-finding bearing or for antenna data and writes the answers into fixed
 * columns of the own station's record. df_entry and phg_entry let the dialogue work on a copy, so
 * leaving it early keeps the stored record as it was; phg_entry stores the finished copy itself,
 * while df_entry returns it. Without a bearing, enter_df_bearing turns to enter_phg for a signal
 * strength report. There phg_digits makes four digits of the answers and put_phg_text finds room
 * for them.
 */
#include "sensors/df_entry.h"

#include <algorithm>
#include <cmath>

#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"
#include "sensors/checked_answer.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kMenuKeyWait = 20;  // a one-key answer not given in this time takes the default
constexpr float kDfInterval = 5;     // the own packet after a new bearing goes out this often

// Keeps a value to one character, since a second digit would shift the fixed columns: 12.7 becomes
// 9.
int digit(double v) { return std::clamp(static_cast<int>(std::floor(v)), 0, 9); }

std::string bearing_problem(const std::string& answer) {
    std::string number = answer;
    // The answer must not be empty here, as back() needs a last character.
    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(answer.back())));
    if (k == 'R' || k == 'M') number = left(answer, length(answer) - 1);
    const double v = val(number);
    if (v < 0 || v > 360) return "Bearing must be 0 to 360 (end with R if Relative, M if Mag)";
    return "";
}

std::string direction_problem(const std::string& answer) {
    // There is no test for negative values, because phg_digits takes everything below 1 as omni.
    const double v = val(answer);
    if (v > 360) return "Direction must be 0 to 360 degrees (0=omni)";
    return "";
}

}  // namespace

std::string phg_digits(const PhgAnswers& a, bool phg_mode) {
    // These digits stand for the defaults named in the questions: 10 watts, 20 feet, 3 dB and
    // omni.
    int p = 3, h = 1, g = 3, d = 0;
    if (phg_mode) {
        // The digit is the square root of the power: 25 watts give 5, and 81 or more give 9.
        if (!a.power.empty()) p = std::min(digit(std::sqrt(std::max(val(a.power), 0.0))), 9);
    } else {
        p = digit(val(a.power));
    }
    if (!a.height.empty()) {
        const double feet = val(a.height);
        // Each step doubles the height, starting from 10 feet: 20 feet give 1, and 100 feet give
        // log2(10) + 0.5 = 3.8, so 3. Zero or less is kept away from the logarithm.
        h = feet > 0 ? digit(std::floor(std::log2(feet / 10) + 0.5)) : 0;
    }
    if (!a.gain.empty()) {
        const double db = val(a.gain);
        g = db < 1 ? 0 : digit(db);
    }
    if (!a.direction.empty()) {
        const double deg = val(a.direction);
        // One step is 45 degrees, rounded to the nearest: 90 gives 2 and 360 gives 8, which leaves
        // 0 for omni.
        d = deg < 1 ? 0 : std::min(digit(std::floor(deg / 45 + 0.5)), 8);
    }
    return std::to_string(p) + std::to_string(h) + std::to_string(g) + std::to_string(d);
}

void put_phg_text(std::string& record, const std::string& digits, bool phg_mode) {
    record = pad(record, kStationRecord);
    // A record with the symbol "l" does not get the text.
    if (at(record, 44) == 'l') return;
    const std::string kind = mid(record, 45, 3);
    // Columns 45 to 51 may already hold a PHG or DFS text or a course and speed, known by the "/"
    // in column 48; those are overwritten. Anything else is a comment and moves eight columns on,
    // behind the new text with its closing "/".
    if (kind != "PHG" && kind != "DFS" && at(record, 48) != '/') {
        const std::string comment = mid(record, 45);
        set_mid(record, 45, space(kStationRecord - 44));
        set_mid(record, 53, comment);
    }
    set_mid(record, 45, (phg_mode ? "PHG" : "DFS") + digits + "/");
}

void enter_phg(Station& st, Platform& pf, bool phg_mode, std::string& record) {
    PhgAnswers a;
    // The direction alone is checked while asking; the other answers are forced into one digit by
    // phg_digits.
    a.power = ask(st, pf,
                  phg_mode ? "Enter your transmitter power in watts (10)"
                           : "Enter relative signal strength 0-9 (0 means not heard)");
    a.height = ask(st, pf, "Enter your antenna Height-Above-Average-Terrain in feet (20)");
    a.gain = ask(st, pf, "Enter your antenna GAIN in dB (3)");
    a.direction = ask_checked(st, pf,
                              "Enter the direction of your best horizon (0=omni, 360=north, etc)",
                              direction_problem);
    put_phg_text(record, phg_digits(a, phg_mode), phg_mode);
    clear_input_prompt(st, pf);
}

void enter_df_bearing(Station& st, Platform& pf, std::string& record) {
    record = pad(record, kStationRecord);
    const std::string answer = ask_checked(
        st, pf, "DF Bearing (0=OMNI, 360=N. End with R if Relative, M if Mag)", bearing_problem);
    if (answer.empty() || answer == "0") {
        enter_phg(st, pf, false, record);
        // "/000/000/" takes columns 52-60: a comment from column 53 moves on to column 61
        // rather than losing its first characters (one already past an earlier one stays).
        const bool had_fields = at(record, 52) == '/' && at(record, 56) == '/' && at(record, 60) == '/';
        const std::string comment = mid(record, had_fields ? 61 : 53);
        set_mid(record, 52, left("/000/000/" + comment, kStationRecord - 51));
        return;
    }

    const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(answer.back())));
    const double v = val(left(answer, length(answer) - 1));
    double bearing;
    // A relative bearing is added to the course in columns 45 to 47: with course 090, "300R" gives
    // 390 and so 030. A magnetic one gets the variation: "5M" with -10 gives -5 and so 355.
    if (k == 'R')
        bearing = v + val(mid(record, 45, 3));
    else if (k == 'M')
        bearing = v + st.settings.mag_variation;
    else
        bearing = val(answer);
    bearing = std::floor(bearing);
    if (bearing > 360) bearing -= 360;
    // A magnetic bearing just east of north with a westerly variation lies just west of north.
    if (bearing < 0) bearing += 360;
    const std::string bearing_text = zero_pad(static_cast<long>(std::clamp(bearing, 0.0, 360.0)), 3);

    const int rows = std::max(st.loop.screen_rows, 3);
    // A bearing that rounds down to 0, such as 0.5, skips the questions and leaves the record as
    // it is.
    if (bearing_text != "000") {
        input_prompt(st, pf);
        pf.screen.print_at(rows - 2, 2, "Enter 1 to 8 Quality (8)? _", st.settings.fg_colour);
        std::string q = wait_for_key(st, pf, kMenuKeyWait);
        if (q.empty()) q = "8";
        // No key counts as 8 and gives "908"; a key other than 1 to 8 gives "000".
        const std::string nrq = length(q) == 1 && q[0] >= '1' && q[0] <= '8' ? "90" + q : "000";
        set_mid(record, 44, "\\");
        set_mid(record, 52, "/" + bearing_text + "/" + nrq + "/DF-BRG/QAL");

        input_prompt(st, pf);
        pf.screen.print_at(rows - 2, 2, "(P)ermanent  or  (T)emporary (canceled after 3 hrs)(T)? _",
                           st.settings.fg_colour);
        const std::string kind = wait_for_key(st, pf, kMenuKeyWait);
        const std::string frequency = ask(st, pf, "What frequency");
        // Every question answered: only now does the bearing change what the station does.
        if (kind == "P") {
            st.df.beam_temporary = false;
            st.df.beam_cancel_time = 0;
        } else {
            // Every answer but P means temporary, also no key in time. The time kept is that of
            // the entry; the three hours are not added to it here.
            st.df.beam_temporary = true;
            st.df.beam_cancel_time = pf.clock.now();
        }
        st.transmit.position_interval = kDfInterval;
        // Makes the new bearing due for sending at once.
        st.transmit.next_position_time = static_cast<float>(pf.clock.now());
        // After the "L" of "/DF-BRG/QAL", which ends at column 70.
        if (!frequency.empty()) set_mid(record, 71, " on " + frequency);
        clear_input_prompt(st, pf);
    }

    // The flag is tested first, so the notice and the beeps come once and not with each further
    // bearing.
    if (st.settings.weather_station != 0 && !st.weather.reporting_off) {
        st.weather.reporting_off = true;
        beep(st, pf);
        input_prompt(st, pf);
        pf.screen.print_at(rows - 2, 2,
                           "Your WX reporting is NOW OFF.  You must ReSTART QEVA to resume WX "
                           "reporting...",
                           st.settings.fg_colour);
        beep(st, pf);
    }
}

std::string df_entry(Station& st, Platform& pf) {
    std::string record = st.tables.stations[0];
    // The empty string tells the caller that the dialogue was left; the current station then stays
    // unchanged as well.
    if (!run_dialogue(st, pf, [&] { enter_df_bearing(st, pf, record); })) return "";
    st.tables.current = 0;
    return record;
}

void phg_entry(Station& st, Platform& pf) {
    std::string own = st.tables.stations[0];
    if (run_dialogue(st, pf, [&] { enter_phg(st, pf, true, own); })) st.tables.stations[0] = own;
}

}  // namespace qeva
