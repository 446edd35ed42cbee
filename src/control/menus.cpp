/*
 * Holds the command-key menus as tables of keys and actions, together with the functions that
 * carry the actions out. A *_menu function asks for a key and a *_key function looks it up in the
 * table; submenus are opened by actions, so they run nested inside the menu above them. Actions
 * work on the shared Station: they change settings and, where needed, set the TNC up again or
 * redraw. Actions return nothing, so results for the outer menu travel through st.ui: a held
 * notice, the last command and the SETUP flags. CONTROLS and SETUP therefore do their own clearing
 * beforehand and redrawing afterwards.
 */
#include "control/menus.h"

#include <algorithm>

#include "control/dos_shell.h"
#include "control/menu_table.h"
#include "control/periodic_tasks.h"
#include "control/terminal_exit.h"
#include "core/prompt.h"
#include "core/station.h"
#include "core/status_rows.h"
#include "decode/grid_report.h"
#include "screens/object_commands.h"
#include "screens/weather_commands.h"
#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "maps/map_hooks.h"
#include "maps/map_list.h"
#include "maps/station_plot.h"
#include "platform/platform.h"
#include "screens/list_commands.h"
#include "screens/list_screens.h"
#include "screens/station_commands.h"
#include "screens/store_report.h"
#include "sensors/df_entry.h"
#include "sensors/gps_setup.h"
#include "sensors/nmea_log.h"
#include "screens/nws_files.h"
#include "screens/position_entry.h"
#include "storage/backup_commands.h"
#include "storage/export_command.h"
#include "storage/replay.h"
#include "tnc/digipeater_paths.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_terminal.h"
#include "transmit/transmit_commands.h"
#include "screens/help.h"
#include "maps/locator_plot.h"
#include "transmit/morse.h"
#include "util/text.h"

namespace qeva {

namespace {

// Stored by gateway_range in place of any answer below 2.
constexpr float kNoLimit = 8192;

// The floor of 3 keeps rows - 2 on the screen: with screen_rows at 0 the input row becomes row 1,
// with 25 it is row 23.
int rows(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// Flags of the configuration are -1 on, 0 off.
void toggle(float& flag) { flag = flag != 0 ? 0 : -1; }
// The type of the field picks the overload, so a bool flag never receives the -1 of the float
// flags.
void toggle(bool& flag) { flag = !flag; }

// An exact comparison; actions that need the map or its cursor test this before they draw.
bool on_map(const Station& st) { return st.screen_name == "MAP"; }

// A number typed on the input row; false (nothing changed) when the operator gave none.
bool ask_number(Station& st, Platform& pf, std::string_view question, float& value) {
    // Trimming makes an answer of blanks count as no answer. Limits are the caller's business:
    // gateway_range and morse_speed read into a local variable and check it, while ground_level
    // and time_zone hand over the setting itself and rely on its staying untouched when nothing is
    // typed.
    const std::string answer = trim(ask(st, pf, question));
    // Done before the test for an empty answer, so the prompt also goes away when the operator
    // gives up.
    clear_input_prompt(st, pf);
    if (answer.empty()) return false;
    value = static_cast<float>(val(answer));
    return true;
}

// For actions that change what is plotted. On any other screen nothing is drawn, so the plot
// cannot overwrite a list.
void replot_stations(Station& st, Platform& pf) {
    if (on_map(st)) plot_all_stations(st, pf);
}

// Leaves DX-cluster mode and accepts only the network's destinations.
void network_destinations_only(Settings& s) {
    // Plain assignments, not toggles: calling this twice leaves the same state. The B key of
    // FILTERS and ignore_mode both rely on it.
    s.network_only = -1;
    s.dx_cluster = 0;
}

// A notice shown now and again once the menu has drawn the status rows over it.
void hold_notice(Station& st, Platform& pf, std::string_view text, int row_from_bottom,
                 int colour) {
    // The text, row and colour are kept so that show_held_notice can repeat the same call later.
    // There is one slot: a second notice before the outer menu ends replaces the first. Row 2
    // selects the input row; any other value goes to show_message, which is also the only branch
    // that uses the colour.
    UiState& ui = st.ui;
    ui.held_notice = std::string(text);
    ui.held_notice_row = row_from_bottom;
    ui.held_notice_colour = colour;
    if (row_from_bottom == 2) input_row_text(st, pf, text);
    else show_message(st, pf, text, colour);
}

// Called by controls_menu and setup_menu after their last redraw of the status rows. The choice of
// branch must match the one in hold_notice, or the repeat would land in a different place from the
// first showing.
void show_held_notice(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    if (ui.held_notice.empty()) return;
    if (ui.held_notice_row == 2) input_row_text(st, pf, ui.held_notice);
    else show_message(st, pf, ui.held_notice, ui.held_notice_colour);
    // An empty text is the mark for nothing held, so clearing it alone is enough to keep the
    // notice from appearing a second time.
    ui.held_notice.clear();
}

}  // namespace

void input_row_text(Station& st, Platform& pf, std::string_view text) {
    // The prompt is set up first and the text is printed over it; the other way round the prompt
    // could cover the text.
    input_prompt(st, pf);
    // Starting in column 2, 79 characters end in column 80, so a longer text is cut instead of
    // running on into the next row.
    pf.screen.print_at(rows(st) - 2, 2, left(text, 79), st.settings.fg_colour);
}

// ---------------------------------------------------------------- CONTROLS and its menus

namespace {

// Opens the submenu inside the action of the CONTROLS key. controls_menu goes on only after the
// submenu's own key has run, which is why it can repeat a notice raised down there.
void controls_entry_bands(Station& st, Platform& pf) { bands_menu(st, pf); }
void controls_entry_filters(Station& st, Platform& pf) { filters_menu(st, pf); }
void controls_entry_cw(Station& st, Platform& pf) { cw_menu(st, pf); }

// The actions are plain function pointers, so a lambda in these tables can capture nothing;
// whatever it needs must come in through Station or Platform.
constexpr MenuEntry kControlsEntries[] = {
    {"B", controls_entry_bands},
    {"D", [](Station& st, Platform&) { toggle(st.settings.dead_reckoning); }},
    {"F", controls_entry_filters},
    {"L", [](Station& st, Platform&) { toggle(st.settings.logging); }},
    {"X", [](Station& st, Platform&) { toggle(st.settings.transmit); }},
    {"U", [](Station& st, Platform&) { toggle(st.settings.uplinks); }},
    {"W", controls_entry_cw},
};

void junk_filter(Station& st, Platform& pf) {
    toggle(st.tnc.ctrl_filter);
    // Tested after the toggle, so the warning appears when the filter goes on and not when it goes
    // off.
    if (st.tnc.ctrl_filter)
        hold_notice(st, pf,
                    "The JUNK filter will slow packet processing.  May be a problem on "
                    "slow PC's...",
                    2, 14);
}

void fade_to_gray(Station& st, Platform& pf) {
    // Only switching off records the time; switching on leaves the earlier time in place.
    toggle(st.settings.fade);
    // Fade-to-gray comes back by itself a while later.
    if (!st.settings.fade) st.loop.fade_off_time = pf.clock.now();
}

void gateway_range(Station& st, Platform& pf) {
    float range = 0;
    // No answer leaves the limit as it was, since the local 0 is then never used. An answer of 1
    // stores 8192, an answer of 50 stores 50.
    if (ask_number(st, pf, "Enter Gateway Filter Range", range))
        st.settings.range_limit = range < 2 ? kNoLimit : range;
}

constexpr MenuEntry kFiltersEntries[] = {
    {"B", [](Station& st, Platform&) { network_destinations_only(st.settings); }},
    {"J", junk_filter},
    {"F", fade_to_gray},
    {"P", [](Station& st, Platform&) { toggle(st.settings.fine_filter); }},
    {"O",
     [](Station& st, Platform&) {
         // Both restrictions are cleared outright, so pressing O again changes nothing; B is the
         // way back to network_only.
         st.settings.network_only = 0;
         st.settings.dx_cluster = 0;
     }},
    {"R", gateway_range},
};

// HF or VHF: no relays on HF; on VHF a station without a path gets the usual one.
void choose_band(Station& st, Platform& pf, bool hf) {
    Settings& s = st.settings;
    s.hf = hf ? -1 : 0;
    const std::string from = hf ? "RELAY" : "NONE";
    // Only the start of the path is compared, but the whole path is replaced. Going to HF,
    // "RELAY,WIDE" begins with "RELAY" and becomes "NONE"; a path of "WIDE" matches neither word
    // and is kept on both bands.
    const bool path_changed = left(s.unproto, length(from)) == from;
    if (path_changed) s.unproto = hf ? "NONE" : "RELAY";
    // With kam or aea set the TNC is set up again at every choice of band, even if the path stayed
    // the same. Otherwise only a new path makes that necessary.
    if (s.kam != 0 || s.aea != 0 || path_changed) initialise_tnc(st, pf);
}

constexpr MenuEntry kBandsEntries[] = {
    {"2", [](Station& st, Platform&) { toggle(st.tnc.dual_port); }},
    {"H", [](Station& st, Platform& pf) { choose_band(st, pf, true); }},
    {"V", [](Station& st, Platform& pf) { choose_band(st, pf, false); }},
};

void morse_speed(Station& st, Platform& pf) {
    show_status_rows(st, pf);
    float wpm = 0;
    // Zero and negative speeds are dropped along with an empty answer, so morse_wpm is never set
    // to them here.
    if (ask_number(st, pf, "Speed in WPM", wpm) && wpm > 0) st.settings.morse_wpm = wpm;
    show_status_rows(st, pf);
}

constexpr MenuEntry kCwEntries[] = {
    {"E", [](Station& st, Platform&) { st.settings.morse_announce = true; }},
    {"D", [](Station& st, Platform&) { st.settings.morse_announce = false; }},
    {"F",
     [](Station& st, Platform&) {
         // Has an effect only in DX-cluster mode; outside it the key leaves the setting alone.
         if (st.settings.dx_cluster != 0) toggle(st.settings.morse_freq_announce);
     }},
    {"S", morse_speed},
    {"T",
     [](Station& st, Platform& pf) {
         // The name is the first 9 characters of station entry 0. Cutting the trailing blanks
         // keeps the padding of a shorter name out of the text that is sent.
         send_morse(st, pf, "test de " + rtrim(left(st.tables.stations[0], 9)));
     }},
};

}  // namespace

// A const object at namespace scope is private to its file unless declared extern beforehand; the
// declarations in menus.h are what let other files link to these menus.
const Menu kControlsMenu{"CONTROLS", "CONTROLS:  Bands...,  DR,  Filters..., Log,  Xmt,  Uplnks,  cW",
                         kControlsEntries};
const Menu kFiltersMenu{"FILTERS",
                        "FILTERS:  BeaconsOnly, Junk, Fade-to-gray, PosFltr, OtherPkts, Gateway",
                        kFiltersEntries};
const Menu kBandsMenu{"BANDS", "BANDS:  2PORT,  HF,  VHF", kBandsEntries};
const Menu kCwMenu{"CW COMMANDS", "CW COMMANDS:  Enable,  Disable,  FREQ(dx), Setspeed, Test",
                   kCwEntries};

// Does by hand what run_menu does for the simpler menus, because it has work on both sides of the
// key. The notice is cleared first so that one left from an earlier menu is not repeated, and
// shown again only after the status rows, which would otherwise cover it.
void controls_menu(Station& st, Platform& pf) {
    show_status_rows(st, pf);
    st.ui.held_notice.clear();
    controls_key(st, pf, menu_prompt(st, pf, kControlsMenu.prompt));
    show_status_rows(st, pf);
    show_held_notice(st, pf);
    // The key of the last menu answered decides what has to be shown again.
    const std::string& last = st.ui.last_command;
    // Only the letter is compared, not the menu it came from: R and F are meant for the gateway
    // range and fading, P for the position filter, but F in CW COMMANDS replots too. Bear this in
    // mind when giving a submenu entry one of these letters.
    if (last == "R" || last == "F") replot_stations(st, pf);
    else if (last == "P") show_positions_list(st, pf);
}

// Runs the action alone. Clearing and repeating the notice, the status rows and the replot belong
// to controls_menu, so a direct caller gets none of them.
void controls_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kControlsMenu, st, pf, key);
}
// No redraw or notice handling here: when opened from CONTROLS, the warning of junk_filter is
// repeated by controls_menu.
void filters_menu(Station& st, Platform& pf) { run_menu(kFiltersMenu, st, pf); }
void filters_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kFiltersMenu, st, pf, key);
}
void bands_menu(Station& st, Platform& pf) { run_menu(kBandsMenu, st, pf); }
void bands_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kBandsMenu, st, pf, key);
}
void cw_menu(Station& st, Platform& pf) { run_menu(kCwMenu, st, pf); }
void cw_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kCwMenu, st, pf, key);
}

// ---------------------------------------------------------------- FILE

namespace {

// The list must be changed before the start map is loaded from it. The load happens on any screen,
// the redraw only when the map is showing; the status rows come last because a redraw may have
// covered them.
void change_map_list_entry(Station& st, Platform& pf) {
    change_map_list(st, pf);
    load_start_map(st, pf);
    if (on_map(st)) redraw_map(st, pf);
    show_status_rows(st, pf);
}

constexpr MenuEntry kFileEntries[] = {
    {"A", append_backup_command},
    {"L", load_backup_command},
    {"C", change_map_list_entry},
    {"D", dos_shell},
    {"E", export_command},
    {"O",
     [](Station& st, Platform& pf) {
         // The list is shown after the ordering, so the operator sees the new order at once.
         order_lists(st, pf);
         show_latest_list(st, pf, false);
     }},
    {"R",
     [](Station& st, Platform& pf) {
         // The follow-up tasks run only when the replay reports true; replay_tracks in OPERATIONS
         // is handled in the same way.
         if (replay_log_file(st, pf)) periodic_tasks_after_replay(st, pf);
     }},
    {"S", save_backup_command},
    {"Z",
     [](Station& st, Platform& pf) {
         zero_memory(st, pf);
         show_latest_list(st, pf, false);
     }},
};

}  // namespace

const Menu kFileMenu{"FILE",
                     // Export made the list too long for the row with a blank after each comma.
                     "FILE CMDs: Append,ChgMpLst,DOS,Export,Load,OrderLsts,Replay,Save,ZeroMem",
                     kFileEntries};

void file_menu(Station& st, Platform& pf) { run_menu(kFileMenu, st, pf); }
void file_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kFileMenu, st, pf, key);
}

// ---------------------------------------------------------------- INPUTS, OPERATIONS, COMM

namespace {

constexpr MenuEntry kInputsEntries[] = {
    {"A",
     [](Station& st, Platform& pf) {
         // The object is placed at the map cursor, so the key does nothing on other screens.
         if (on_map(st)) add_object_at_cursor(st, pf);
     }},
    {"D",
     [](Station& st, Platform& pf) {
         // An abandoned entry hands back nothing to store.
         if (std::string record = df_entry(st, pf); !record.empty()) store(st, pf, record);
     }},
    {"P", phg_entry},
    {"M", own_position_entry},
};

void ping(Station& st, Platform& pf) {
    // The warnings are given even when transmitting is off; only the packet depends on that
    // setting. With a path of "RELAY" the text sent is "Ping! (test pkt via RELAY)" and a carriage
    // return.
    path_warnings(st, pf);
    if (st.settings.transmit)
        tnc_send(st, pf, "Ping! (test pkt via " + st.settings.unproto + ")\r");
}

void comm_entry(Station& st, Platform& pf) { comm_menu(st, pf); }

constexpr MenuEntry kOperationsEntries[] = {
    {"C", comm_entry},
    {"D", saved_paths_command},
    {"F", find_station_command},
    {"P", ping},
    {"Q", query_command},
    {"R",
     [](Station& st, Platform& pf) {
         if (replay_tracks(st, pf)) periodic_tasks_after_replay(st, pf);
     }},
    {"U", unproto_path_command},
};

void tnc_command_terminal(Station& st, Platform& pf) {
    // terminal_left runs only when the terminal reports true; the sensor and GPS terminals follow
    // the same rule.
    if (tnc_terminal(st, pf, "T", "Entering CMD: mode...")) terminal_left(st, pf);
}

void sensor_port_terminal(Station& st, Platform& pf) {
    if (sensor_terminal(st, pf)) terminal_left(st, pf);
}

// G reaches the GPS through the TNC port only when it is wired that way; otherwise, like any
// other key, the sensor port.
void gps_terminal(Station& st, Platform& pf) {
    if (st.settings.gps_via_tnc != 0) {
        if (tnc_terminal(st, pf, "G", "Entering HSP: mode...")) terminal_left(st, pf);
    } else {
        sensor_port_terminal(st, pf);
    }
}

// Enter alone arrives as the empty key and has its own row. Without that row it would fall through
// to the menu's `otherwise` and open the sensor port instead of the TNC.
constexpr MenuEntry kCommEntries[] = {
    {"T", tnc_command_terminal},
    {"", tnc_command_terminal},
    {"G", gps_terminal},
};

}  // namespace

const Menu kInputsMenu{"INPUTS", "INPUTS:  AddOBJ, DF-brg/sig, My-pos, PwrHtGain", kInputsEntries};
const Menu kOperationsMenu{
    "OPERATIONS", "OPERATIONS:  COMM, Digipath, Find, Ping, Query, ReplayTrks, UnprotoVIA",
    kOperationsEntries};
// The one menu here with an `otherwise`: any key but T, Enter or G opens the sensor port.
const Menu kCommMenu{"COMM", "COMMunicate with GPS, WX, DF or TNC port", kCommEntries,
                     sensor_port_terminal};

void inputs_menu(Station& st, Platform& pf) { run_menu(kInputsMenu, st, pf); }
void inputs_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kInputsMenu, st, pf, key);
}
void operations_menu(Station& st, Platform& pf) { run_menu(kOperationsMenu, st, pf); }
void operations_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kOperationsMenu, st, pf, key);
}
void comm_menu(Station& st, Platform& pf) { run_menu(kCommMenu, st, pf); }
void comm_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kCommMenu, st, pf, key);
}

// ---------------------------------------------------------------- WX cmds

namespace {

void weather_alarms_entry(Station& st, Platform& pf) {
    // The threshold is read after the operator has had the chance to change it, so entering 888
    // takes effect at once. The flag is only raised here; choosing another threshold later does
    // not lower it.
    weather_alarms(st, pf);
    // A wind threshold of 888 is the operator's switch for the system's own error report.
    if (st.settings.wx_wind == 888) st.ui.error_handler_off = true;
}

void weather_query_entry(Station& st, Platform& pf) {
    path_warnings(st, pf);
    tnc_send(st, pf, "?WX?\r");
}

constexpr MenuEntry kWxEntries[] = {
    {"A", weather_alarms_entry},
    {"E",
     [](Station& st, Platform& pf) {
         enter_own_weather(st, pf);
         // Entry 0 is plotted again with the new weather, but only while the map is showing.
         if (on_map(st)) plot_new_position(st, pf, 0);
     }},
    {"G",
     [](Station& st, Platform& pf) {
         load_nws_sites(st, pf);
         replot_stations(st, pf);
     }},
    {"L",
     [](Station& st, Platform& pf) {
         load_weather_file(st, pf);
         replot_stations(st, pf);
     }},
    {"Q", weather_query_entry},
    {"S", [](Station& st, Platform& pf) { input_row_text(st, pf, "Not yet implemented.."); }},
};

}  // namespace

const Menu kWxMenu{"WX", "WX cmds:  Alarms, EnterWX, GetNWSsites, LoadWXfile, Query, ShowNWSsites",
                   kWxEntries};

void wx_menu(Station& st, Platform& pf) { run_menu(kWxMenu, st, pf); }
void wx_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kWxMenu, st, pf, key);
}

// ---------------------------------------------------------------- SETUP and its menus

namespace {

void other_entry(Station& st, Platform& pf) { other_settings_menu(st, pf); }
void modes_entry(Station& st, Platform& pf) { modes_menu(st, pf); }
void gps_entry(Station& st, Platform& pf) { gps_options_menu(st, pf); }

constexpr MenuEntry kSetupEntries[] = {
    {"T", initialise_tnc},
    {"P",
     [](Station& st, Platform& pf) {
         ask_gps_periods(st, pf);
         // An action has no access to the SetupResult, so it raises a flag in st.ui that setup_key
         // copies afterwards. SAVE works the same way: the key only asks for the save, and the
         // caller of setup_menu carries it out.
         st.ui.do_pos = true;
     }},
    {"S", [](Station& st, Platform&) { st.ui.save_requested = true; }},
    {"O", other_entry},
    {"M", modes_entry},
    {"G", gps_entry},
};

void ground_level(Station& st, Platform& pf) {
    // The setting is passed directly: ask_number writes to it only when something was typed.
    ask_number(st, pf, "Enter your average ground level above sea level in Feet",
               st.settings.ground_level);
}

void magnetic_variation(Station& st, Platform& pf) {
    // West is entered as a negative number, so 10 degrees west is typed as -10.
    ask_number(st, pf, "Enter your magnetic variation in degrees (W is -)",
               st.settings.mag_variation);
    // Shown whether or not a new value was given, and held because the menu's redraw would wipe it
    // out.
    hold_notice(st, pf, "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All QEVA is TRUE!",
                1, 10);
}

void time_zone(Station& st, Platform& pf) {
    ask_number(st, pf, "Enter new time zone (-5 = EST)", st.settings.time_zone);
}

constexpr MenuEntry kOtherEntries[] = {
    {"A", ground_level},
    {"B", [](Station& st, Platform&) { toggle(st.settings.quiet); }},
    {"M", magnetic_variation},
    {"S", [](Station& st, Platform&) { toggle(st.settings.screen_saver); }},
    {"Z", time_zone},
};

}  // namespace

const Menu kSetupMenu{"SETUP", "SETUP:  GPS..., Modes..., Other..., POSrate, SAVE, TNC",
                      kSetupEntries};
const Menu kOtherMenu{"OTHER SETTINGS",
                      "OTHER SETTINGS:  AGL(avg gnd level), Beeps,  MagVar,  ScreenSaver,  Zone",
                      kOtherEntries};

SetupResult setup_menu(Station& st, Platform& pf) {
    SetupResult r;
    st.ui.held_notice.clear();
    setup_key(st, pf, menu_prompt(st, pf, kSetupMenu.prompt), r);
    // Blanks all 80 columns of the bottom row, where the menu prompt stood, before the status rows
    // are drawn.
    pf.screen.print_at(rows(st), 1, space(80), st.settings.fg_colour);
    show_status_rows(st, pf);
    show_held_notice(st, pf);
    return r;
}

// The flags are cleared beforehand so that one left by an earlier action is not reported as this
// key's result, and again afterwards because they have been handed over. Submenus report through
// the same flags: M followed by G runs grid_square_mode, which raises do_pos, and the result then
// asks for the POSITIONS list.
void setup_key(Station& st, Platform& pf, const std::string& key, SetupResult& result) {
    st.ui.do_pos = false;
    st.ui.save_requested = false;
    run_menu_key(kSetupMenu, st, pf, key);
    result.save = st.ui.save_requested;
    result.do_pos = st.ui.do_pos;
    st.ui.do_pos = false;
    st.ui.save_requested = false;
}

void other_settings_menu(Station& st, Platform& pf) { run_menu(kOtherMenu, st, pf); }
void other_settings_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kOtherMenu, st, pf, key);
}

namespace {

// Going in replaces the map view without saving it. Coming out therefore restores the port view if
// one was set, else the map's end view, and not whatever was showing before. The heard paths are
// then blanked to their full fixed width from slot 1 on; slot 0 is kept.
void dx_cluster_mode(Station& st, Platform&) {
    Settings& s = st.settings;
    MapState& m = st.maps;
    toggle(s.dx_cluster);
    if (s.dx_cluster != 0) {
        s.network_only = 0;
        s.morse_announce = true;
        m.centre_lat = 15;
        m.centre_lon = 0;
        m.range = 8192;
        return;
    }
    s.network_only = -1;
    s.morse_announce = false;
    if (st.ui.port_view_set) {
        m.centre_lat = st.ui.port_view_lat;
        m.centre_lon = st.ui.port_view_lon;
        m.range = st.ui.port_view_range;
    } else {
        m.centre_lat = m.end_view.lat;
        m.centre_lon = m.end_view.lon;
        m.range = m.end_view.range;
    }
    // The cluster's paths are not digipeater paths.
    for (int i = 1; i < kHeardSlots; ++i) st.tables.paths[i] = std::string(kPathText, ' ');
}

// Leaving the mode sets network_only on, whatever it was before the mode was entered. The plot
// belongs to entering only, but the own grid report and the request for the POSITIONS list follow
// a change in either direction.
void grid_square_mode(Station& st, Platform& pf) {
    Settings& s = st.settings;
    toggle(s.grid_square);
    if (s.grid_square) {
        st.tables.hooked = -1;
        s.network_only = 0;
    } else {
        s.network_only = -1;
    }
    if (s.grid_square) grid_square_plot(st, pf);
    set_own_grid_report(st, pf);
    st.ui.do_pos = true;
}

// Switching on also ends DX-cluster mode; switching off leaves both of those settings alone. The
// TNC is set up again either way.
void ignore_mode(Station& st, Platform& pf) {
    Settings& s = st.settings;
    toggle(s.special_event);
    if (s.special_event) network_destinations_only(s);
    initialise_tnc(st, pf);
    show_status_rows(st, pf);
}

void wide_alias(Station& st, Platform& pf) {
    Settings& s = st.settings;
    show_wide_help(st, pf);
    const int r = rows(st);
    pf.screen.print_at(r, 1,
                       pad(" Hit  W  to set wide,  R  to set RELAY,  hit ENTER to abort...", 80),
                       s.fg_colour);
    frame_row(st, pf, r, 14);
    const std::string key = wait_for_key(st, pf, 20);
    pf.screen.print_at(r, 1, space(80), s.fg_colour);
    if (key == "W") s.alias = "WIDE";
    else if (key == "R") s.alias = "RELAY";
    // On HF both choices end as "ECHO", so W there does not reach the "WIDE (manual)" marking
    // below unless this line is passed over.
    if ((key == "W" || key == "R") && s.hf_on()) s.alias = "ECHO";
    // Without a key the alias is unchanged, and leaving here spares the TNC a needless setup.
    if (key.empty()) return;
    initialise_tnc(st, pf);
    // Tests the alias and not the key, so the mark is written only if WIDE survived the HF rule
    // above. It covers 14 characters from position 45 of station entry 0.
    if (s.alias == "WIDE") set_mid(st.tables.stations[0], 45, "WIDE (manual) ");
}

// M and S share one field: from 0, M gives 1 and S gives -1, but from any other value both give 0.
// Going from 1 to -1 thus takes S twice. O, P and ! work although the prompt does not name them,
// and O and P only switch on.
constexpr MenuEntry kModesEntries[] = {
    {"A", [](Station& st, Platform&) { toggle(st.settings.amtor); }},
    {"D", dx_cluster_mode},
    {"G", grid_square_mode},
    {"I", ignore_mode},
    {"M", [](Station& st, Platform&) { st.mode = st.mode != 0 ? 0 : 1; }},
    {"S", [](Station& st, Platform&) { st.mode = st.mode != 0 ? 0 : -1; }},
    {"W", wide_alias},
    {"O", [](Station& st, Platform&) { st.settings.nmea_output = -1; }},
    {"P", [](Station& st, Platform&) { st.ui.pdc_mode = true; }},
    {"!", open_nmea_log},
};

// Both ways of taking the GPS through the TNC port: its input off the sensor port, and a
// slower report period so that the channel is not flooded.
// GPS input from the sensor port stays off until the program is restarted.
void gps_through_tnc(Station& st) {
    // gps_terminal reads gps_via_tnc, so after this the G key of COMM goes to the TNC port instead
    // of the sensor port.
    Settings& s = st.settings;
    st.sensors.input_off = true;
    s.gps_via_tnc = -1;
    s.gps_on_sensor = 0;
    s.gps_tx_period = 180;
}

// D, G and N toggle; the other keys only switch on, and pressing them again does not undo them. H
// does all that S does and sets hsp as well.
constexpr MenuEntry kGpsEntries[] = {
    {"A", [](Station& st, Platform&) { st.settings.arnav = -1; }},
    {"D", [](Station& st, Platform&) { toggle(st.settings.dgps); }},
    {"G", [](Station& st, Platform&) { toggle(st.ui.gga_only); }},
    {"H",
     [](Station& st, Platform&) {
         st.settings.hsp = -1;
         gps_through_tnc(st);
     }},
    {"K", [](Station& st, Platform&) { st.settings.klynas = -1; }},
    {"N", [](Station& st, Platform&) { toggle(st.settings.no_gps); }},
    {"S", [](Station& st, Platform&) { gps_through_tnc(st); }},
    {"T", [](Station& st, Platform&) { st.sensors.timesync = true; }},
};

}  // namespace

const Menu kModesMenu{"MODES", "MODES:  Amtor,  DX, Grid-square,  Ignore,  Master,  Slave,  WIDE",
                      kModesEntries};
const Menu kGpsMenu{"GPS OPTIONS",
                    "GPS OPTIONS:  ARNAV, DGPS, GGA, HSP, Klynas, No-GPS, SPM, Timesync",
                    kGpsEntries};

void modes_menu(Station& st, Platform& pf) {
    run_menu(kModesMenu, st, pf);
    // Blanks columns 54 to 78 of row 2 once the menu is finished, whichever key was chosen;
    // modes_key called directly does not.
    pf.screen.print_at(2, 54, space(25), st.settings.fg_colour);
}
void modes_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kModesMenu, st, pf, key);
}
void gps_options_menu(Station& st, Platform& pf) { run_menu(kGpsMenu, st, pf); }
void gps_options_key(Station& st, Platform& pf, const std::string& key) {
    run_menu_key(kGpsMenu, st, pf, key);
}

std::span<const Menu* const> all_menus() {
    // The span returned does not own its elements, so the array must be static to outlive the
    // call. A new menu has to be added here by hand, or a walk over all menus will miss it.
    static constexpr const Menu* kAll[] = {
        &kControlsMenu, &kFiltersMenu, &kBandsMenu, &kCwMenu,    &kFileMenu,
        &kInputsMenu,   &kOperationsMenu, &kCommMenu, &kWxMenu, &kSetupMenu,
        &kOtherMenu,    &kModesMenu,   &kGpsMenu,
    };
    return kAll;
}

}  // namespace qeva
