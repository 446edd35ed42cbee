/*
 * Finds the command for one upper-cased key text and runs it. One-character keys, paging keys and
 * extended keys each have a constant table and a lookup that walks it, runs the first match and
 * returns true, or returns false so that the caller learns the key was not in it. Functions
 * defined here sit between the tables and the screens where a command depends on state: the hooked
 * station, the name of the screen that is up, or what a menu returned. That state lives in
 * Station, so setting the screen name also changes what the arrow and paging keys do next.
 */
#include "control/key_tables.h"

#include "core/config_file.h"
#include "core/fade_point.h"
#include "control/menu_table.h"
#include "control/menus.h"
#include "core/prompt.h"
#include "control/startup.h"
#include "core/status_field.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "core/status_rows.h"
#include "screens/dx_screens.h"
#include "screens/message_screens.h"
#include "screens/object_commands.h"
#include "screens/store_report.h"
#include "screens/telemetry.h"
#include "maps/map_commands.h"
#include "maps/map_cursor.h"
#include "maps/map_draw.h"
#include "maps/map_hooks.h"
#include "maps/symbol_chart.h"
#include "platform/platform.h"
#include "screens/list_commands.h"
#include "screens/list_screens.h"
#include "screens/station_commands.h"
#include "screens/hooked_station.h"
#include "storage/quit.h"
#include "tnc/digipeater_paths.h"
#include "tnc/view_ring.h"
#include "transmit/outgoing_messages.h"
#include "transmit/transmit_commands.h"
#include "screens/help.h"
#include "screens/on_screen_help.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kListPage = 16;

// Scan codes as the dispatcher sees them, after upper-casing (Ctrl-PgDn 118 is then "V").
constexpr char upper_scan(int scan) {
    // Upper-casing the key text lowers scan codes 97 to 122 by 32, so the codes in the tables get
    // the same treatment; unfolded, those keys would never match.
    return scan >= 'a' && scan <= 'z' ? static_cast<char>(scan - 32) : static_cast<char>(scan);
}

// The scan argument must already be upper-cased; only the code is folded here. Codes 32 apart in
// that range become equal, 86 and 118 for example, and the table entry that comes first wins.
bool is(char scan, int code) { return scan == upper_scan(code); }


// D: the hooked station is deleted (the map drawn again without it); with none above the own
// station hooked, the list of digipeaters heard.
void delete_command(Station& st, Platform& pf) {
    // 0 is the own station, which cannot be deleted here, and a negative value means none is
    // hooked; both show a list, the DX mail list when dx_cluster is set.
    const int hooked = static_cast<int>(st.tables.hooked);
    if (hooked <= 0) {
        if (st.settings.dx_cluster != 0) show_dx_mail_list(st, pf);
        else digipeater_list(st, pf);
        return;
    }
    // The hook is dropped only after a successful delete, and before the redraw, so that the map
    // is not drawn with a hook on an entry that is gone.
    if (delete_station(st, pf, hooked)) {
        st.tables.hooked = -1;
        if (st.screen_name == "MAP") redraw_map(st, pf);
    }
}

void setup_command(Station& st, Platform& pf) {
    const SetupResult r = setup_menu(st, pf);
    if (r.save) save_configuration(st, pf);
    if (r.do_pos) {
        show_positions_list(st, pf);
        show_status_rows(st, pf);
    }
}

// Arrow keys: the list cursor on a list screen; on the map Up and Down step the on-screen help
// while it shows, otherwise every arrow moves the cursor a small step.
void arrow_command(Station& st, Platform& pf, int dx, int dy) {
    if (is_list_screen(st.screen_name)) {
        // dy is positive for Up while list entries count downwards, hence the sign; Left and Right
        // do nothing on a list.
        if (dy != 0) move_list_cursor(st, pf, -dy);
        return;
    }
    if (dy != 0 && step_on_screen_help(st, pf, -dy)) return;
    step_cursor(st, pf, dx, dy, false);
}

}  // namespace

// "LSD" counts through its prefix, but "ALL" does not, so the arrow keys act there as they do on
// the map.
bool is_list_screen(const std::string& screen_name) {
    return left(screen_name, 2) == "LS" || screen_name == "POSITS";
}

void toggle_tall_rows(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
    // With 43 tall rows this goes 25, 43, 25 and so on; if tall_rows is 25, the count stays 25.
    // Only the 43-row case sets the rows up again and marks the map as no longer valid.
    lp.screen_rows = lp.screen_rows != lp.tall_rows ? lp.tall_rows : 25;
    if (lp.tall_rows == 43) {
        set_up_text_rows(st, pf);
        st.maps.map_valid = false;
    }
}

void netcon_command(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    if (ui.netcon_pointer != 0) {
        ui.netcon_pointer = 0;
        return;
    }
    const std::string answer = trim(ask(st, pf, "Enter cycle period"));
    clear_input_prompt(st, pf);
    const double period = val(answer);
    if (period <= 0) return;
    ui.netcon_period = static_cast<float>(period);
    ui.netcon_pointer = 1;
    ui.netcon_last = pf.clock.now();
}

void help_command(Station& st, Platform& pf) {
    const HelpChoice c = help_menu(st, pf);
    if (c == HelpChoice::Digi) {
        // The help text ends "Type the new path below": the path question follows, as after U.
        unproto_path_command(st, pf);
        show_status_rows(st, pf);
    }
    else if (c == HelpChoice::Symbols) show_symbol_chart(st, pf);
}

namespace {

void kill_command(Station& st, Platform& pf) {
    if (st.tables.hooked > 0) kill_hooked_object(st, pf);
    else kill_oldest_message_line(st, pf);
}

void unproto_command(Station& st, Platform& pf) {
    st.screen_name = "VIA";
    show_unproto_help(st, pf);
    unproto_path_command(st, pf);
}

void back_to_map_command(Station& st, Platform& pf) {
    st.settings.call_labels = true;
    back_to_map(st, pf);
}

// Station plotting shows only the marked entries while the last command is "*".
void marked_only_command(Station& st, Platform& pf) {
    st.ui.last_command = "*";
    redraw_map(st, pf);
}

void insert_command(Station& st, Platform& pf) {
    // Unlike delete and kill, this accepts index 0, so the own station can be moved.
    if (st.tables.hooked < 0) return;
    cursor_update(st, pf);
    move_hooked_station(st, pf);
}

void spot_filter_command(Station& st, Platform& pf) {
    select_dx_spot_filter(st, pf);
    show_all_list(st, pf);
}

// Letters have to be entered in upper case, as the key text arrives that way. Commands needing
// extra arguments are wrapped in lambdas without captures.
struct CharKey {
    char key;
    MenuAction action;
};

// One-character keys, already upper-cased.
constexpr CharKey kCharKeys[] = {
    {'\r', enter_command},
    {'A', show_all_list},
    {'B', show_bulletins_screen},
    {'C', controls_menu},
    {'D', delete_command},
    {'E', erase_message_line},
    {'F', file_menu},
    {'G', show_tracked_station},
    {'H', show_heard_list},
    {'?', help_command},
    {'I', inputs_menu},
    {'J', show_just_menu},
    {'K', kill_command},
    {'L', [](Station& st, Platform& pf) { show_latest_list(st, pf, false); }},
    {'>', [](Station& st, Platform& pf) { show_latest_list(st, pf, true); }},
    {'M', map_command_menu},
    {'N', show_next_weather_station},
    {'O', operations_menu},
    {'P', show_positions_list},
    {'Q', quit_command},
    {'R', show_messages_screen},
    {'S', compose_message},
    {'T', show_mail_screen},
    {'U', unproto_command},
    {'V', [](Station& st, Platform& pf) { view_screen(st, pf, true); }},
    {'W', wx_menu},
    {'X', transmit_command},
    {'Y', toggle_3d},
    {' ', back_to_map_command},
    {'#', marked_only_command},
    {'*', marked_only_command},
    {'+', [](Station& st, Platform& pf) { show_next_entry(st, pf, 1); }},
    {'-', [](Station& st, Platform& pf) { show_next_entry(st, pf, -1); }},
    {'4', [](Station& st, Platform& pf) { step_cursor(st, pf, -1, 0, true); }},
    {'6', [](Station& st, Platform& pf) { step_cursor(st, pf, 1, 0, true); }},
    {'8', [](Station& st, Platform& pf) { step_cursor(st, pf, 0, 1, true); }},
    {'2', [](Station& st, Platform& pf) { step_cursor(st, pf, 0, -1, true); }},
    {'\x0e', netcon_command},  // Ctrl-N
    {'\t', show_status_rows},
    {'\x1b', cursor_to_centre},
};

struct PagingKey {
    int scan;
    float zoom;  // the map's range is multiplied by this
    int lines;   // a list moves by this many entries
};

// A range of 64 becomes 128 with PgUp and 512 with Ctrl-PgUp, while a list moves 16 entries with
// either. Home keeps the range by its factor of 1 but still calls zoom_map.
constexpr PagingKey kPagingKeys[] = {
    {keys::kPgUp, 2, -kListPage},       {keys::kPgDn, 0.5f, kListPage},
    {keys::kCtrlPgUp, 8, -kListPage},   {keys::kCtrlPgDn, 0.125f, kListPage},
    {keys::kHome, 1, 0},
};

struct ExtendedKey {
    int scan;
    MenuAction action;
};

constexpr int alt_scan(char letter) { return keys::kAltScan[letter - 'A']; }

// Extended keys by scan code.
constexpr ExtendedKey kExtendedKeys[] = {
    {keys::kUp, [](Station& st, Platform& pf) { arrow_command(st, pf, 0, 1); }},
    {keys::kDown, [](Station& st, Platform& pf) { arrow_command(st, pf, 0, -1); }},
    {keys::kLeft, [](Station& st, Platform& pf) { arrow_command(st, pf, -1, 0); }},
    {keys::kRight, [](Station& st, Platform& pf) { arrow_command(st, pf, 1, 0); }},
    {keys::kEnd, redraw_at_end_view},
    {keys::kIns, insert_command},
    {alt_scan('A'), show_dx_station_list},
    {alt_scan('B'), enter_beacon_text},
    {alt_scan('E'), erase_bulletins},
    {alt_scan('F'), spot_filter_command},
    {alt_scan('T'), [](Station& st, Platform& pf) { telemetry_page(st, pf, true); }},
    {alt_scan('S'), setup_command},
    {keys::kF1, help_command},
    {keys::kF3, [](Station& st, Platform& pf) { scale_threshold(st, pf, 0.5f); }},
    {keys::kF4, [](Station& st, Platform& pf) { scale_threshold(st, pf, 2); }},
    {keys::kF5, [](Station& st, Platform& pf) { store(st, pf, mark_fade_point(st, pf)); }},
    {keys::kF7, toggle_tall_rows},
    {keys::kF9, fit_all_stations},
};

}  // namespace

bool one_char_command(Station& st, Platform& pf, const std::string& key) {
    // An extended key text is two characters, 0 and the scan code, and is turned away here.
    if (key.size() != 1) return false;
    for (const CharKey& k : kCharKeys) {
        if (k.key != key[0]) continue;
        k.action(st, pf);
        return true;
    }
    return false;
}

bool paging_command(Station& st, Platform& pf, char scan) {
    for (const PagingKey& k : kPagingKeys) {
        if (!is(scan, k.scan)) continue;
        // "LSD" has to be tested first, since is_list_screen accepts it too and would send it to
        // page_list.
        if (st.screen_name == "LSD") page_digipeater_list(st, pf, k.lines);
        // The ALL list pages too, though its other keys are the map's.
        else if (is_list_screen(st.screen_name) || st.screen_name == "ALL") page_list(st, pf, k.lines);
        else zoom_map(st, pf, k.zoom);
        return true;
    }
    return false;
}

// True says that a command was found and called, not that it changed anything: insert_command
// returns quietly when nothing is hooked.
bool extended_command(Station& st, Platform& pf, char scan) {
    for (const ExtendedKey& k : kExtendedKeys) {
        if (!is(scan, k.scan)) continue;
        k.action(st, pf);
        return true;
    }
    return false;
}

}  // namespace qeva
