/*
 * Picks one station and shows or moves it: the tracked one, the next with a weather symbol, the
 * next or previous entry, the hooked one, or one found by call sign or grid square. Browsing keeps
 * its place in the shared screen state between key presses. The find command first reduces the
 * answer to a result number, then draws the map or list that belongs to it. Longitudes count west
 * as positive throughout.
 */
#include "screens/station_commands.h"

#include <algorithm>
#include <cmath>

#include "core/degrees.h"
#include "core/prompt.h"
#include "core/station.h"
#include "sensors/nmea_output.h"
#include "core/station_ops.h"
#include "decode/weather.h"
#include "maps/map_hooks.h"
#include "maps/map_select.h"
#include "platform/platform.h"
#include "screens/hooked_station.h"
#include "screens/list_row_commands.h"
#include "screens/list_screens.h"
#include "screens/object_commands.h"
#include "screens/position_entry.h"
#include "screens/report_editor.h"
#include "tnc/digipeater_paths.h"
#include "util/text.h"

namespace qeva {

namespace {

// The count is clamped to the table's slots, so loops and wrap-arounds that use it as the last
// index stay inside the array.
int last_station(const Station& st) {
    return std::clamp(static_cast<int>(st.tables.count), 0, kStationSlots - 1);
}

bool weather_symbol(const std::string& record) {
    const char c = at(record, 44);
    return c == '_' || c == 'W';
}

}  // namespace

void show_tracked_station(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    // A negative index means nothing is tracked; entry 0 is the own station.
    t.current = t.tracked >= 0 ? t.tracked : 0;
    if (st.screen_name != "MAP") {
        st.ui.last_command = " ";
        // Coming from another screen, a wide map is narrowed to range 32; on the map the
        // operator's range is left alone.
        if (st.maps.range > 32) st.maps.range = 32;
    }
    show_station(st, pf, static_cast<int>(t.current));
}

void show_next_weather_station(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    // The search resumes behind the last one found. With weather stations at 3 and 9, successive
    // calls give 3, 9, none, and then 3 again, because a failed search leaves -1 here and the next
    // call starts at 0.
    s.weather_browse += 1;
    const int last = last_station(st);
    int found = -1;
    for (int i = std::max(s.weather_browse, 0); i <= last; ++i) {
        if (weather_symbol(t.stations[i])) {
            found = i;
            break;
        }
    }
    s.weather_browse = found;
    if (found < 0) {
        // Clears the stretch of the top line from column 17 when no further weather station
        // exists.
        pf.screen.print_at(1, 17, space(34), st.settings.fg_colour);
        return;
    }
    show_weather_line(st, pf, found);
    t.hooked = -1;
    station_readout(st, pf, found);
    send_nmea_position(st, pf, found);
}

void show_next_entry(Station& st, Platform& pf, int direction) {
    ScreensState& s = st.screens;
    const int last = last_station(st);
    s.browse += direction;
    // Steps wrap at both ends, from the last entry to 0 and back. The index is checked against the
    // present count, so a place beyond it also returns to 0.
    if (s.browse > last) s.browse = 0;
    if (s.browse < 0) s.browse = last;
    station_readout(st, pf, s.browse);
    const MapState& m = st.maps;
    const RecordPosition p = text_to_degrees(st.tables.stations[s.browse]);
    // The visible half-width and half-height in degrees are derived from the range: at 64 about
    // 1.68 of longitude and 1.16 of latitude. A station beyond them brings up the note, and the
    // map is not moved.
    if (std::fabs(m.centre_lon - p.lon) > m.range / 38 || std::fabs(m.centre_lat - p.lat) > m.range / 55) {
        Screen& sc = pf.screen;
        const int r = sc.text_rows();
        sc.print_at(r, 1,
                    " NOTE:  STATION IS OFF SCREEN.   HIT HOME KEY TO RE-CENTER and RE-DRAW MAP     ",
                    st.settings.fg_colour);
        sc.box(0, sc.row_top(r), 639, sc.row_bottom(r), 14);
    }
    send_nmea_position(st, pf, s.browse);
}

void move_hooked_station(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    const int i = static_cast<int>(t.hooked);
    // Guards the table index: -1 stands for no hooked entry.
    if (i < 0 || i > last_station(st)) return;
    t.current = t.hooked;
    std::string rec = pad(t.stations[i], kStationRecord);
    // Whole-minute cursor texts carry blanks, which are filled with zeros before the position goes
    // into columns 26-43.
    set_mid(rec, 26, filled_position_text(st.maps.cursor_text));
    t.pending.record = rec;
    // Without a yes the table entry and its send times stay untouched.
    if (report_editor(st, pf, t.pending.record) != "Y") return;
    // The "+" turns a moved entry into an own object. Entry 0 is the own station and needs no
    // mark, but its position now counts as set.
    if (i > 0) set_mid(t.pending.record, 18, "+");
    else st.maps.own_position_not_set = false;
    t.current = static_cast<float>(i);
    operator_store(st, pf, t.pending.record);
    const float now = static_cast<float>(pf.clock.now());
    // The new position is due for sending at once; for the own station the separate position timer
    // is set as well.
    t.resend_interval[i] = 5;
    t.next_send[i] = now;
    if (i == 0) {
        st.transmit.position_interval = 5;
        st.transmit.next_position_time = now;
    }
    t.hooked = -1;
    station_readout(st, pf, i);
}

GridCentre grid_square_centre(const std::string& locator) {
    GridCentre g;
    const std::string s = ucase(locator);
    const char a = at(s, 1), b = at(s, 2), d1 = at(s, 3), d2 = at(s, 4);
    if (a < 'A' || a > 'R' || b < 'A' || b > 'R') return g;
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') return g;
    // West positive: field A starts at 180 W, each field 20 degrees east, each square 2.
    double lon = 180.0 - 20.0 * (a - 'A') - 2.0 * (d1 - '0');
    double lat = -90.0 + 10.0 * (b - 'A') + (d2 - '0');
    const char s1 = at(s, 5), s2 = at(s, 6);
    if (s1 >= 'A' && s1 <= 'X' && s2 >= 'A' && s2 <= 'X') {
        lon -= (s1 - 'A') * 5.0 / 60.0 + 2.5 / 60.0;
        lat += (s2 - 'A') * 2.5 / 60.0 + 1.25 / 60.0;
    } else {
        // Without a valid subsquare pair the centre of the square is used, half of its 2 by 1
        // degrees from the edge.
        lon -= 1.0;
        lat += 0.5;
    }
    g.ok = true;
    g.lat = static_cast<float>(lat);
    g.lon = static_cast<float>(lon);
    return g;
}

// Result numbers: 0 nothing, 1 to 3 the lists of heard stations, 4 the positions list, 5 a station
// on the map, 6 a grid square, 7 a heard station without a position entry, shown as text on the
// map screen.
void find_station_command(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int r = sc.text_rows();
    const std::string answer = ask(st, pf, "Enter CALLSIGN or [GridSquare");
    s.find_result = 0;
    int station_match = -1, heard_match = -1;

    if (left(answer, 1) != "[") {
        const std::string want = ucase(answer);
        const int n = length(want);
        // Compares as many characters as were typed, so a prefix is enough. The loops run to the
        // end and the highest matching index stays: "AB" with matches at 4 and 7 gives 7.
        for (int i = 1; i <= std::clamp(static_cast<int>(t.heard_count), 0, kHeardSlots - 1); ++i)
            if (ucase(left(t.heard[i], n)) == want) heard_match = i;
        for (int i = 1; i <= last_station(st); ++i)
            if (ucase(left(t.stations[i], n)) == want) station_match = i;
        if (st.screen_name == "MAP") {
            if (station_match >= 0) {
                s.find_result = 5;
            } else if (heard_match >= 0) {
                s.find_result = 7;
                sc.print_at(r - 3, 1, " CALL:  " + left(pad(t.heard[heard_match], 9), 9) + space(24), fg);
                clear_input_prompt(st, pf);
                heard_readout(st, pf, heard_match, 10);
            }
        } else if ((st.screen_name == "POSITS" || heard_match < 0) && station_match >= 0) {
            s.find_result = 4;
            // Lists show pages of 16 starting at row 5: match 37 gives offset 32 and row 10.
            s.positions_offset = 16 * (station_match / 16);
            s.found_row = station_match - s.positions_offset + 5;
        } else if (heard_match >= 0) {
            // The current screen decides which heard list opens, so a find stays on the list in
            // use.
            s.find_result = st.screen_name == "LSH" ? 2 : st.screen_name == "LSD" ? 3 : 1;
            s.heard_offset = 16 * (heard_match / 16);
            s.found_row = heard_match - s.heard_offset + 5;
        }
    } else if (length(answer) > 3) {
        const GridCentre g = grid_square_centre(mid(answer, 2));
        if (g.ok) {
            m.centre_lat = g.lat;
            m.centre_lon = g.lon;
            // Ranges below 128 become 64 and those above 512 become 512; between them the
            // operator's range is kept.
            if (m.range < 128) m.range = 64;
            if (m.range > 512) m.range = 512;
            s.find_result = 6;
        }
    }

    // A malformed locator ends here too, since it leaves the result at 0.
    if (s.find_result == 0) {
        input_prompt(st, pf);
        sc.print_at(r - 2, 2, "STATION " + answer + " NOT FOUND!", fg);
        beep(st, pf);
        sc.box(0, sc.row_top(r - 2) - 1, 639, sc.row_bottom(r - 2) + 1, 12);
    }
    st.ui.last_command = "G";
    const int result = s.find_result;
    if (result == 1) show_latest_list(st, pf, false);
    else if (result == 2) show_heard_list(st, pf);
    else if (result == 3) digipeater_list(st, pf);
    else if (result == 4) show_positions_list(st, pf);
    else if (result == 5) show_station(st, pf, station_match);
    else if (result == 6) {
        select_map_for_view(st, pf);
        grid_square_plot(st, pf);
    }
    if (result >= 1 && result <= 4) {
        // The found row counts from 0 for the pixel box, while the list cursor's text row counts
        // from 1.
        const int row = s.found_row + 1;
        place_list_cursor(st, pf, row);
        sc.box(0, sc.cell_height() * s.found_row, 639, sc.cell_height() * (s.found_row + 1), 14);
        if (result == 4) positions_commands(st, pf);
        else heard_list_commands(st, pf);
    }
    s.find_result = 0;
    sc.print_at(r, 1, space(80), fg);
}

}  // namespace qeva
