/*
 * Runs a one-key command on the table entry beside the list cursor, for the positions list and for
 * the heard lists. Both entry points turn the cursor row into a table index, check it against the
 * table, prompt for a key and look that key up in a command table whose function does the work.
 * The positions path then rewrites the entry's row and steps the cursor on, unless the command has
 * gone to the map. The heard path leaves redrawing to the command itself.
 */
#include "screens/list_row_commands.h"

#include <algorithm>
#include <string>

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

// The length 2 is given because the string starts with a NUL, at which a plain C-string
// constructor would stop.
const std::string kHome("\0G", 2);  // the Home key as a menu prompt returns it

// The entry on the list cursor's row, or -1 when the row holds none.
int entry_at_cursor(const Station& st, const Platform& pf, int offset, int& row) {
    row = list_cursor_row(st, pf);
    if (row < kListFirstRow || row > kListLastRow) return -1;
    // With offset 16, row 6 is entry 16 and row 22 is entry 32. The caller still has to check the
    // result against its table's count.
    return row - kListFirstRow + offset;
}

void end_command(Station& st, Platform& pf) {
    st.loop.key_line.clear();
    pf.screen.print_at(pf.screen.text_rows(), 1, space(80), st.settings.fg_colour);
}

// ---------------------------------------------------------------- POSITIONS commands

// A POSITIONS command on entry i; returns the mark for its row. `ends` commands leave the
// list (they show the map), so the row is not written again.
using PositionsAction = char (*)(Station& st, Platform& pf, int i);

struct PositionsCommand {
    const char* key;
    PositionsAction action;
    bool ends;
};

char change_entry(Station& st, Platform& pf, int i) {
    redraw_map(st, pf);
    hook_station(st, pf, i);
    return ' ';
}

char home_on_entry(Station& st, Platform& pf, int i) {
    // The range is set from the symbol in column 44 before the station is shown, so that the map
    // is drawn with it.
    st.maps.range = zoom_for_symbol(st.maps.range, at(st.tables.stations[i], 44));
    show_station(st, pf, i);
    return ' ';
}

char quit_entry(Station& st, Platform&, int i) {
    quit_uplink(st, i);
    return ' ';
}

char kill_entry(Station& st, Platform& pf, int i) {
    kill_object(st, pf, i);
    return ' ';
}

char mark_entry(Station& st, Platform&, int i) {
    float& mark = st.tables.mark[i];
    // Zero means unmarked and any other value marked, so the toggle writes -1 or 0.
    mark = mark != 0 ? 0 : -1;
    return mark != 0 ? '#' : ' ';
}

char uplink_entry(Station& st, Platform& pf, int i) {
    uplink_object(st, pf, i);
    return ' ';
}

char track_entry(Station& st, Platform&, int i) {
    StationTables& t = st.tables;
    // One index serves the whole table, so tracking entry 7 while 5 is tracked replaces 5, and T
    // on 5 again turns tracking off. Entry 0 is a real entry, which is why "none" is a negative
    // value.
    if (t.tracked < 0 || static_cast<int>(t.tracked) != i) {
        t.tracked = static_cast<float>(i);
        return 'T';
    }
    t.tracked = -1;
    return ' ';
}

char alarm_entry(Station& st, Platform&, int i) {
    StationTables& t = st.tables;
    if (t.alarm < 0 || static_cast<int>(t.alarm) != i) {
        t.alarm = static_cast<float>(i);
        return 'A';
    }
    t.alarm = -1;
    // Both flags belong to the alarm just switched off and are cleared with it.
    t.alarm_flag = false;
    t.alarm_shown = false;
    return ' ';
}

char delete_entry(Station& st, Platform& pf, int i) {
    if (i <= 0) return ' ';
    delete_station(st, pf, i);
    // Rows above entry i are unchanged by the delete, so the rewrite starts at i.
    positions_list_body(st, pf, i);
    // Refused or done, the cursor stays on the row: the step after the command moves it down.
    move_list_cursor(st, pf, -1);
    return ' ';
}

constexpr PositionsCommand kPositionsCommands[] = {
    {"C", change_entry, true},  {"M", change_entry, true},   {"H", home_on_entry, true},
    {"Q", quit_entry, false},   {"K", kill_entry, false},    {"#", mark_entry, false},
    {"U", uplink_entry, false}, {"T", track_entry, false},   {"A", alarm_entry, false},
    {"D", delete_entry, false},
};

const PositionsCommand* positions_command(const std::string& key) {
    // The Home key and the letter H share one table row. A key that matches nothing gives a null
    // pointer, and the caller then runs no action.
    const std::string k = key == kHome ? "H" : key;
    for (const PositionsCommand& c : kPositionsCommands)
        if (k == c.key) return &c;
    return nullptr;
}

// ---------------------------------------------------------------- heard-list commands

using HeardAction = void (*)(Station& st, Platform& pf, int heard_index);

struct HeardCommand {
    const char* key;
    HeardAction action;
};

// The station-table entry of heard entry i, or -1.
int station_of(Station& st, int i) {
    // The record is padded before it is cut, so the search gets a full ten characters even from a
    // short record.
    return find_station(st, left(pad(st.tables.heard[i], 10), 10));
}

void delete_heard_command(Station& st, Platform& pf, int i) {
    if (i <= 0) return;
    delete_heard_entry(st, i);
    if (st.screen_name == "LSL") {
        // Only the rows from i down have changed. The cursor is drawn again because the printed
        // text may have covered it.
        latest_list_body(st, pf, i);
        draw_list_cursor(st, pf);
    } else if (st.screen_name == "LSH") {
        show_heard_list(st, pf);
    } else if (st.screen_name == "LSD") {
        digipeater_list(st, pf);
    }
}

void home_on_heard(Station& st, Platform& pf, int i) {
    const int found = station_of(st, i);
    if (found >= 0) show_station(st, pf, found);
}

void all_beacons_of_heard(Station& st, Platform& pf, int i) {
    station_of(st, i);
    // Nine characters are passed because the ALL list compares the first nine of each logged
    // beacon.
    show_all_list_of(st, pf, left(pad(st.tables.heard[i], 9), 9));
}

// A heard station without a position gets an entry, hooked on the map at the view centre;
// Ins then places it.
void create_position(Station& st, Platform& pf, int i) {
    const int found = station_of(st, i);
    if (found >= 0) {
        // A station that already has an entry is shown instead, so no second entry is added for
        // it.
        show_station(st, pf, found);
        return;
    }
    const int n = add_station(st, left(pad(st.tables.heard[i], 10), 10));
    redraw_map(st, pf);
    hook_station(st, pf, n);
}

constexpr HeardCommand kHeardCommands[] = {
    {"D", delete_heard_command},
    {"H", home_on_heard},
    {"A", all_beacons_of_heard},
    {"C", create_position},
};

}  // namespace

void positions_commands(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    if (st.screen_name != "POSITS") return;
    int row = 0;
    const int i = entry_at_cursor(st, pf, s.positions_offset, row);
    // The count is the index of the last entry, not the number of entries, so i equal to it is
    // valid. The slot limit keeps the index inside the array whatever the count holds.
    if (i < 0 || i > static_cast<int>(t.count) || i >= kStationSlots) return;
    station_readout(st, pf, i);
    const std::string key = menu_prompt(
        st, pf, "CMDS: Alarm, Change, Delete, HOME, Kill, Move, QuitUP, Track, UPlink, #Mark");
    s.cursor_direction = 1;
    char row_mark = ' ';
    if (const PositionsCommand* c = positions_command(key)) {
        row_mark = c->action(st, pf, i);
        if (c->ends) return;
    }
    end_command(st, pf);
    const int fg = st.settings.fg_colour;
    // The count is read again because a command may have shortened the table. If i now lies past
    // the end, its row is blanked.
    if (i <= static_cast<int>(t.count)) {
        // The mark and columns 11 to 80 make 71 characters, filling screen columns 10 to 80. The
        // call sign in columns 1 to 9 is left as it stands.
        pf.screen.print_at(row, 10, std::string(1, row_mark) + mid(pad(t.stations[i], 80), 11, 70),
                           fg);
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
    // The page must not reach past the shortened table, or the list body would have a stale end.
    if (st.screens.page_end > count) st.screens.page_end = count;
    const bool dx = st.settings.dx_cluster != 0;
    const int top = std::clamp(t.hour_slot, 0, kHourSlots - 1);
    // With last = 5 and i = 3, entry 4 moves to 3 and 5 to 4. Reading j + 1 stays within the old
    // last entry. Since i is at least 1, element 0 of each hourly row, which holds the hour
    // itself, is not shifted. Paths move only while dx_cluster is off.
    for (int j = i; j <= count; ++j) {
        t.heard[j] = t.heard[j + 1];
        if (!dx) t.paths[j] = t.paths[j + 1];
        for (int slot = 1; slot <= top; ++slot) t.hourly[slot][j] = t.hourly[slot][j + 1];
    }
}

void heard_list_commands(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    ScreensState& s = st.screens;
    // The two-letter prefix admits the LSL, LSH and LSD screens, which share the heard table and
    // its offset.
    if (left(st.screen_name, 2) != "LS") return;
    int row = 0;
    const int i = entry_at_cursor(st, pf, s.heard_offset, row);
    if (i < 0 || i > static_cast<int>(t.heard_count) || i >= kHeardSlots) return;
    const int found = station_of(st, i);
    if (found >= 0) station_readout(st, pf, found);
    std::string key = menu_prompt(
        st, pf, "L-LIST HOOKED COMMANDS:   All beacons,  Create posit,  Delete,  HOMEmap");
    if (key == kHome) key = "H";
    for (const HeardCommand& c : kHeardCommands) {
        if (key == c.key) {
            c.action(st, pf, i);
            break;
        }
    }
    end_command(st, pf);
}

}  // namespace qeva
