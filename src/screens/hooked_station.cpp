/*
 * Finds one entry of the station table, marks it on the map and describes it on the bottom four
 * rows. A pick at the cursor goes from hook_at_cursor, which searches the table, through
 * hook_station, which records the index, to station_readout, which moves the cursor, draws the
 * ring and passes the heard part to heard_readout. The tables hold both a current and a hooked
 * entry, as floats that are cast before use as subscripts; -1 means none. The screen name decides
 * whether the map may be drawn on.
 */
#include "screens/hooked_station.h"

#include <algorithm>
#include <cmath>

#include "core/degrees.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "maps/map_cursor.h"
#include "maps/map_select.h"
#include "platform/platform.h"
#include "sensors/nmea_output.h"
#include "screens/list_row_commands.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kRingRadius = 20;
// At a range of 64 the window is 0.0512 degrees to each side, in latitude and longitude alike.
constexpr double kHookWindow = 0.0008;  // degrees per mile of range, each side
const char* const kHookedCommands =
    " HOOKED CMDS:  All-bcns,  Delete,  Kill,  Move cursr & INS,  ENTER to unhook ";

// The symbols '_' and 'W' keep colour 9 even when hooked; for others the colour tells hooked from
// not hooked.
int readout_colour(const std::string& record, bool hooked) {
    const char symbol = at(record, 44);
    if (symbol == '_' || symbol == 'W') return 9;
    return hooked ? 14 : 10;
}

// Fits a count into two columns: 7 becomes " 7", 12 stays as it is, and 123 keeps only its last
// digits, "23".
std::string two_digits(int n) {
    std::string s = std::to_string(n);
    return length(s) >= 2 ? right(s, 2) : " " + s;
}

}  // namespace

// Every part without data is overwritten with blanks, since the text of the station shown before
// is still on these rows. Slot 0 can supply the "Bcn:" text but no path and no hourly counts.
void heard_readout(Station& st, Platform& pf, int heard, int colour) {
    StationTables& t = st.tables;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    const int r = sc.text_rows();
    const int h = sc.cell_height();
    const bool dx = st.settings.dx_cluster != 0;
    if (heard >= 0 && heard < kHeardSlots) {
        sc.print_at(r - 1, 1, " Bcn:" + pad(mid(t.heard[heard], 18), 74), fg);
    } else {
        sc.print_at(r - 1, 1, space(80), fg);
    }
    // In the DX-cluster mode the path texts hold the mail list, so none is shown as a path.
    if (heard > 0 && heard < kHeardSlots && !dx) {
        const std::string& path = t.paths[heard];
        const int arrow = instr(path, ">");
        sc.print_at(r - 3, 18, arrow > 0 ? pad(mid(path, arrow, 24), 24) : space(24), fg);
        sc.print_at(r - 3, 8, pad(left(path, 1), 1), fg);
    } else {
        sc.print_at(r - 3, 18, space(24), fg);
    }
    sc.box(0, h * (r - 3), 639, h * (r - 1) - 1, colour);

    if (heard > 0 && heard < kHeardSlots) {
        std::string counts = " Heard: ";
        const int top = std::clamp(t.hour_slot, 0, kHourSlots - 1);
        // Up to ten slots are shown, the newest first: a top of 14 runs from 14 to 5, a top of 4
        // from 4 to 1. Three columns for each slot and eight for the label make exactly the 38
        // columns printed.
        for (int slot = top; slot >= std::max(top - 9, 1); --slot) {
            const int n = t.hourly[slot][heard];
            counts += n == 0 ? " . " : two_digits(n) + " ";
        }
        sc.print_at(r - 3, 42, pad(counts, 38), fg);
    } else {
        sc.print_at(r - 3, 42, space(38), fg);
    }
    sc.box(0, h * (r - 4), 639, h * (r - 3), colour);
    sc.line(332, h * (r - 4), 332, h * (r - 3), colour);
}

void station_readout(Station& st, Platform& pf, int i) {
    if (i < 0 || i >= kStationSlots) return;
    StationTables& t = st.tables;
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    ScreensState& s = st.screens;
    const int fg = st.settings.fg_colour;
    const int r = sc.text_rows();
    const int h = sc.cell_height();
    // Padding to the full record length lets the fixed positions below be read even from a short
    // or empty entry.
    const std::string record = pad(t.stations[i], kStationRecord);
    const bool hooked = t.hooked >= 0 && static_cast<int>(t.hooked) == i;

    const RecordPosition pos = text_to_degrees(record);
    // Zero in both parts counts as no position, and the cursor then goes to the map centre.
    if (pos.lat != 0 || pos.lon != 0) {
        m.cursor_lat = pos.lat;
        m.cursor_lon = pos.lon;
    } else {
        m.cursor_lat = m.centre_lat;
        m.cursor_lon = m.centre_lon;
    }
    // On a list the map page is not the one drawn on: the cursor and the ring wait for it,
    // the position text is brought up to date all the same.
    const bool on_map = st.screen_name == "MAP";
    if (on_map) {
        cursor_update(st, pf);
    } else {
        const PositionText text = degrees_to_text(m.cursor_lat, m.cursor_lon);
        m.cursor_text = text.lat + "/" + text.lon;
    }

    const int colour = readout_colour(record, hooked);
    sc.print_at(r - 3, 1, hooked ? " Hooked " : " Cursr@ ", fg);
    // The old ring is painted over in colour 0 before the new one is drawn, and the new place is
    // kept so that the next call can erase it. Off the map nothing is drawn and the stored place
    // stays valid for later.
    if (on_map) sc.circle(s.ring_x, s.ring_y, kRingRadius, 0);
    if (on_map && m.have_cursor) {
        sc.circle(m.cursor_x, m.cursor_y, kRingRadius, colour);
        s.ring_x = m.cursor_x;
        s.ring_y = m.cursor_y;
    }
    // This blanks columns 9 to 41, so it must come before heard_readout, which puts the path into
    // the same stretch.
    sc.print_at(r - 3, 9, left(record, 9) + space(24), fg);
    sc.print_at(r - 2, 1, " Pos:" + pad(mid(record, 18), 75), fg);

    heard_readout(st, pf, find_heard(st, left(record, 10)), colour);

    if (hooked) {
        sc.print_at(r, 1, kHookedCommands, fg);
        sc.box(0, h * (r - 1), 639, h * r - 1, 14);
    } else {
        sc.print_at(r, 1, space(80), fg);
    }
}

void hook_station(Station& st, Platform& pf, int i) {
    // The index is stored first because the read-out compares against it to choose the label, the
    // colour and the command row.
    st.tables.hooked = static_cast<float>(i);
    station_readout(st, pf, i);
}

void hook_at_cursor(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    const MapState& m = st.maps;
    const double window = m.range * kHookWindow;
    // Reset before the search, so that a negative value afterwards means nothing was near the
    // cursor.
    t.current = -1;
    // The search runs downward, so of several entries within the window the one with the highest
    // index is taken.
    for (int i = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1); i >= 0; --i) {
        const RecordPosition p = text_to_degrees(t.stations[i]);
        if (std::fabs(p.lat - m.cursor_lat) < window && std::fabs(p.lon - m.cursor_lon) < window) {
            t.current = static_cast<float>(i);
            break;
        }
    }
    const int found = static_cast<int>(t.current);
    // A new entry is hooked; picking the hooked entry again releases it and clears its alarm
    // flags; an empty spot releases the hook but leaves those flags alone.
    if (found >= 0 && (t.hooked < 0 || static_cast<int>(t.hooked) != found)) {
        hook_station(st, pf, found);
    } else if (found >= 0) {
        // Cleared ahead of the read-out, which then shows the entry as "Cursr@" and wipes the
        // hooked commands.
        t.hooked = -1;
        t.alarm_flag = false;
        t.alarm_shown = false;
        station_readout(st, pf, found);
    } else {
        Screen& sc = pf.screen;
        const int r = sc.text_rows(), h = sc.cell_height();
        sc.print_at(r - 3, 1, "Nothing found...", st.settings.fg_colour);
        sc.box(0, h * (r - 4), 128, h * (r - 3), 10);
        t.hooked = -1;
        sc.print_at(r, 1, space(80), st.settings.fg_colour);
    }
}

void show_station(Station& st, Platform& pf, int i) {
    if (i < 0 || i >= kStationSlots) return;
    MapState& m = st.maps;
    const RecordPosition p = text_to_degrees(st.tables.stations[i]);
    if (p.lat != 0 && p.lon != 0) {
        m.cursor_lat = p.lat;
        m.cursor_lon = p.lon;
    }
    if (st.ui.last_command != "G") {
        m.centre_lat = m.cursor_lat;
        m.centre_lon = m.cursor_lon;
        select_map_for_view(st, pf);
    }
    station_readout(st, pf, i);
}

// Limits the range to the span for the symbol: for an ordinary one 4 becomes 8 and 100 becomes 64,
// for 'q' 32 becomes 128, and 'c' gives 1024 whatever comes in.
float zoom_for_symbol(float range, char symbol) {
    float lowest = 8, highest = 64;
    if (symbol == 'c') lowest = 1024, highest = 1024;
    else if (symbol == 'i') lowest = 512, highest = 1024;
    else if (symbol == 'q') lowest = 128, highest = 512;
    if (range > highest) range = highest;
    if (range < lowest) range = lowest;
    return range;
}

void enter_command(Station& st, Platform& pf) {
    const std::string& name = st.screen_name;
    if (name == "POSITS") positions_commands(st, pf);
    else if (left(name, 2) == "LS") heard_list_commands(st, pf);
    else if (name == "MAP") hook_at_cursor(st, pf);
    // Runs on every screen and after the command, so it uses the entry that command made current;
    // a search that found nothing passes -1.
    send_nmea_position(st, pf, static_cast<int>(st.tables.current));
}

void show_alarm_station(Station& st, Platform& pf) {
    show_station(st, pf, static_cast<int>(st.tables.current));
}

}  // namespace qeva
