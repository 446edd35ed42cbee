#include "screens/list_row_commands.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "maps/map_draw.h"
#include "platform/platform.h"
#include "screens/hooked_station.h"
#include "screens/list_screens.h"
#include "screens/object_commands.h"
#include "tnc/digipeater_paths.h"
#include "util/text.h"

namespace qeva {

namespace {

// The entry on the list cursor's row, or -1 when the row holds none.
int entry_at_cursor(const Station& st, const Platform& pf, int offset, int& row) {
    row = list_cursor_row(st, pf);
    if (row < kListFirstRow || row > kListLastRow) return -1;
    return row - kListFirstRow + offset;
}

void end_command(Station& st, Platform& pf) {
    st.loop.key_line.clear();
    pf.screen.print_at(pf.screen.text_rows(), 1, space(80), st.settings.fg_colour);
}

}  // namespace

void positions_commands(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    if (st.screen_name != "POSITS") return;
    int row = 0;
    const int i = entry_at_cursor(st, pf, s.positions_offset, row);
    if (i < 0 || i > static_cast<int>(t.count) || i >= kStationSlots) return;
    station_readout(st, pf, i);
    const std::string key =
        menu_prompt(st, pf, "CMDS: Alarm, Change, Delete, HOME, Kill, Move, QuitUP, Track, UPlink, #Mark");
    char row_mark = ' ';
    s.cursor_direction = 1;
    if (key == "C" || key == "M") {
        redraw_map(st, pf);
        hook_station(st, pf, i);
        return;
    }
    if (key == "H" || key == std::string("\0G", 2)) {
        st.maps.range = zoom_for_symbol(st.maps.range, at(t.stations[i], 44));
        show_station(st, pf, i);
        return;
    }
    if (key == "Q") {
        quit_uplink(st, i);
    } else if (key == "K") {
        kill_object(st, pf, i);
    } else if (key == "#") {
        t.mark[i] = t.mark[i] != 0 ? 0 : -1;
        if (t.mark[i] != 0) row_mark = '#';
    } else if (key == "U") {
        uplink_object(st, pf, i);
    } else if (key == "T") {
        if (t.tracked < 0 || static_cast<int>(t.tracked) != i) {
            t.tracked = static_cast<float>(i);
            row_mark = 'T';
        } else {
            t.tracked = -1;
        }
    } else if (key == "A") {
        if (t.alarm < 0 || static_cast<int>(t.alarm) != i) {
            t.alarm = static_cast<float>(i);
            row_mark = 'A';
        } else {
            t.alarm = -1;
            t.alarm_flag = false;
            t.alarm_shown = false;
        }
    } else if (key == "D" && i > 0) {
        delete_station(st, pf, i);
        positions_list_body(st, pf, i);
        // Refused or done, the cursor stays on the row: the step below moves it down again.
        move_list_cursor(st, pf, -1);
    }
    end_command(st, pf);
    const int fg = st.settings.fg_colour;
    if (i <= static_cast<int>(t.count)) {
        pf.screen.print_at(row, 10, std::string(1, row_mark) + mid(pad(t.stations[i], 80), 11, 70), fg);
    } else {
        pf.screen.print_at(row, 1, space(80), fg);
    }
    move_list_cursor(st, pf, s.cursor_direction);
}

void delete_heard_entry(Station& st, int i) {
    StationTables& t = st.tables;
    const int last = std::clamp(static_cast<int>(t.heard_count), 0, kHeardSlots - 1);
    if (i < 1 || i > last) return;
    const int count = last - 1;
    t.heard_count = static_cast<float>(count);
    if (st.screens.page_end > count) st.screens.page_end = count;
    const bool dx = st.settings.dx_cluster != 0;
    const int top = std::clamp(t.hour_slot, 0, kHourSlots - 1);
    for (int j = i; j <= count; ++j) {
        t.heard[j] = t.heard[j + 1];
        if (!dx) t.paths[j] = t.paths[j + 1];
        for (int slot = 1; slot <= top; ++slot) t.hourly[slot][j] = t.hourly[slot][j + 1];
    }
}

void heard_list_commands(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    if (left(st.screen_name, 2) != "LS") return;
    int row = 0;
    const int i = entry_at_cursor(st, pf, s.heard_offset, row);
    if (i < 0 || i > static_cast<int>(t.heard_count) || i >= kHeardSlots) return;
    int found = find_station(st, left(pad(t.heard[i], 10), 10));
    if (found >= 0) station_readout(st, pf, found);
    const std::string key = menu_prompt(
        st, pf, "L-LIST HOOKED COMMANDS:   All beacons,  Create posit,  Delete,  HOMEmap");
    if (key == "D" && i > 0) {
        delete_heard_entry(st, i);
        if (st.screen_name == "LSL") {
            latest_list_body(st, pf, i);
            draw_list_cursor(st, pf);
        } else if (st.screen_name == "LSH") {
            show_heard_list(st, pf);
        } else if (st.screen_name == "LSD") {
            digipeater_list(st, pf);
        }
    }
    found = find_station(st, left(pad(t.heard[i], 10), 10));
    if (key == "H" || key == std::string("\0G", 2)) {
        if (found >= 0) show_station(st, pf, found);
    } else if (key == "A") {
        show_all_list_of(st, pf, left(pad(t.heard[i], 9), 9));
    } else if (key == "C") {
        if (found >= 0) {
            show_station(st, pf, found);
        } else {
            const int n = add_station(st, left(pad(t.heard[i], 10), 10));
            redraw_map(st, pf);
            hook_station(st, pf, n);
        }
    }
    end_command(st, pf);
}

}  // namespace qeva
