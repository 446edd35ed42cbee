#include "control/menus.h"

#include <algorithm>

#include "control/dos_shell.h"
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
#include "sensors/df_entry.h"
#include "sensors/gps_setup.h"
#include "sensors/nmea_log.h"
#include "screens/nws_files.h"
#include "screens/position_entry.h"
#include "storage/backup_commands.h"
#include "storage/replay.h"
#include "tnc/digipeater_paths.h"
#include "tnc/path_warnings.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_terminal.h"
#include "transmit/transmit_commands.h"
#include "screens/help.h"
#include "transmit/morse.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr float kNoLimit = 8192;

int rows(const Station& st) { return std::max(st.loop.screen_rows, 3); }

// Flags of the configuration are -1 on, 0 off.
void toggle(float& flag) { flag = flag != 0 ? 0 : -1; }
void toggle(bool& flag) { flag = !flag; }

bool on_map(const Station& st) { return st.screen_name == "MAP"; }

// A number typed on the input row; false (nothing changed) when the operator gave none.
bool ask_number(Station& st, Platform& pf, std::string_view question, float& value) {
    const std::string answer = trim(ask(st, pf, question));
    clear_input_prompt(st, pf);
    if (answer.empty()) return false;
    value = static_cast<float>(val(answer));
    return true;
}

void replot_stations(Station& st, Platform& pf) {
    if (on_map(st)) plot_all_stations(st, pf);
}

// Leaves DX-cluster mode and accepts only the network's destinations.
void network_destinations_only(Settings& s) {
    s.network_only = -1;
    s.dx_cluster = 0;
}

// A notice shown now and again once the menu has drawn the status rows over it.
void hold_notice(Station& st, Platform& pf, std::string_view text, int row_from_bottom,
                 int colour) {
    UiState& ui = st.ui;
    ui.held_notice = std::string(text);
    ui.held_notice_row = row_from_bottom;
    ui.held_notice_colour = colour;
    if (row_from_bottom == 2) input_row_text(st, pf, text);
    else show_message(st, pf, text, colour);
}

void show_held_notice(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    if (ui.held_notice.empty()) return;
    if (ui.held_notice_row == 2) input_row_text(st, pf, ui.held_notice);
    else show_message(st, pf, ui.held_notice, ui.held_notice_colour);
    ui.held_notice.clear();
}

}  // namespace

void input_row_text(Station& st, Platform& pf, std::string_view text) {
    input_prompt(st, pf);
    pf.screen.print_at(rows(st) - 2, 2, left(text, 79), st.settings.fg_colour);
}

// ---------------------------------------------------------------- CONTROLS and its menus

void controls_menu(Station& st, Platform& pf) {
    show_status_rows(st, pf);
    st.ui.held_notice.clear();
    controls_key(st, pf, menu_prompt(st, pf, menu_text::kControls));
    show_status_rows(st, pf);
    show_held_notice(st, pf);
    // The key of the last menu answered decides what has to be shown again.
    const std::string& last = st.ui.last_command;
    if (last == "R" || last == "F") replot_stations(st, pf);
    else if (last == "P") show_positions_list(st, pf);
}

void controls_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "B") bands_menu(st, pf);
    else if (key == "D") toggle(s.dead_reckoning);
    else if (key == "F") filters_menu(st, pf);
    else if (key == "L") toggle(s.logging);
    else if (key == "X") toggle(s.transmit);
    else if (key == "U") toggle(s.uplinks);
    else if (key == "W") cw_menu(st, pf);
}

void filters_menu(Station& st, Platform& pf) {
    filters_key(st, pf, menu_prompt(st, pf, menu_text::kFilters));
}

void filters_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "B") {
        network_destinations_only(s);
    } else if (key == "J") {
        toggle(st.tnc.ctrl_filter);
        if (st.tnc.ctrl_filter)
            hold_notice(st, pf,
                        "The JUNK filter will slow packet processing.  May be a problem on "
                        "slow PC's...",
                        2, 14);
    } else if (key == "F") {
        toggle(s.fade);
        // Fade-to-gray comes back by itself a while later.
        if (!s.fade) st.loop.fade_off_time = pf.clock.now();
    } else if (key == "P") {
        toggle(s.fine_filter);
    } else if (key == "O") {
        s.network_only = 0;
        s.dx_cluster = 0;
    } else if (key == "R") {
        float range = 0;
        if (ask_number(st, pf, "Enter Gateway Filter Range", range))
            s.range_limit = range < 2 ? kNoLimit : range;
    }
}

void bands_menu(Station& st, Platform& pf) {
    bands_key(st, pf, menu_prompt(st, pf, menu_text::kBands));
}

void bands_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "2") {
        toggle(st.tnc.dual_port);
        return;
    }
    if (key != "H" && key != "V") return;
    const bool hf = key == "H";
    s.hf = hf ? -1 : 0;
    // No relays on HF; on VHF a station without a path gets the usual one.
    const std::string from = hf ? "RELAY" : "NONE";
    const bool path_changed = left(s.unproto, length(from)) == from;
    if (path_changed) s.unproto = hf ? "NONE" : "RELAY";
    if (s.kam != 0 || s.aea != 0 || path_changed) initialise_tnc(st, pf);
}

void cw_menu(Station& st, Platform& pf) { cw_key(st, pf, menu_prompt(st, pf, menu_text::kCw)); }

void cw_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "E") {
        s.morse_announce = true;
    } else if (key == "D") {
        s.morse_announce = false;
    } else if (key == "F") {
        if (s.dx_cluster != 0) toggle(s.morse_freq_announce);
    } else if (key == "S") {
        show_status_rows(st, pf);
        float wpm = 0;
        if (ask_number(st, pf, "Speed in WPM", wpm) && wpm > 0) s.morse_wpm = wpm;
        show_status_rows(st, pf);
    } else if (key == "T") {
        send_morse(st, pf, "test de " + rtrim(left(st.tables.stations[0], 9)));
    }
}

// ---------------------------------------------------------------- FILE

void file_menu(Station& st, Platform& pf) {
    file_key(st, pf, menu_prompt(st, pf, menu_text::kFile));
}

void file_key(Station& st, Platform& pf, const std::string& key) {
    if (key == "A") {
        append_backup_command(st, pf);
    } else if (key == "L") {
        load_backup_command(st, pf);
    } else if (key == "C") {
        change_map_list(st, pf);
        load_start_map(st, pf);
        if (on_map(st)) redraw_map(st, pf);
        show_status_rows(st, pf);
    } else if (key == "D") {
        dos_shell(st, pf);
    } else if (key == "O") {
        order_lists(st, pf);
        show_latest_list(st, pf, false);
    } else if (key == "R") {
        replay_log_file(st, pf);
    } else if (key == "S") {
        save_backup_command(st, pf);
    } else if (key == "Z") {
        zero_memory(st, pf);
        show_latest_list(st, pf, false);
    }
}

// ---------------------------------------------------------------- INPUTS, OPERATIONS, COMM

void inputs_menu(Station& st, Platform& pf) {
    inputs_key(st, pf, menu_prompt(st, pf, menu_text::kInputs));
}

void inputs_key(Station& st, Platform& pf, const std::string& key) {
    if (key == "A") {
        if (on_map(st)) add_object_at_cursor(st, pf);
    } else if (key == "D") {
        df_entry(st, pf);
    } else if (key == "P") {
        phg_entry(st, pf);
    } else if (key == "M") {
        own_position_entry(st, pf);
    }
}

void operations_menu(Station& st, Platform& pf) {
    operations_key(st, pf, menu_prompt(st, pf, menu_text::kOperations));
}

void operations_key(Station& st, Platform& pf, const std::string& key) {
    if (key == "C") {
        comm_menu(st, pf);
    } else if (key == "D") {
        saved_paths_command(st, pf);
    } else if (key == "F") {
        find_station_command(st, pf);
    } else if (key == "P") {
        path_warnings(st, pf);
        if (st.settings.transmit)
            tnc_send(st, pf, "Ping! (test pkt via " + st.settings.unproto + ")\r");
    } else if (key == "Q") {
        query_command(st, pf);
    } else if (key == "R") {
        replay_tracks(st, pf);
    } else if (key == "U") {
        unproto_path_command(st, pf);
    }
}

void comm_menu(Station& st, Platform& pf) {
    comm_key(st, pf, menu_prompt(st, pf, menu_text::kComm));
}

void comm_key(Station& st, Platform& pf, const std::string& key) {
    if (key == "T" || key.empty()) {
        tnc_terminal(st, pf, "T", "Entering CMD: mode...");
    } else if (key == "G" && st.settings.gps_via_tnc != 0) {
        tnc_terminal(st, pf, "G", "Entering HSP: mode...");
    } else {
        sensor_terminal(st, pf);
    }
}

// ---------------------------------------------------------------- WX cmds

void wx_menu(Station& st, Platform& pf) { wx_key(st, pf, menu_prompt(st, pf, menu_text::kWx)); }

void wx_key(Station& st, Platform& pf, const std::string& key) {
    if (key == "A") {
        weather_alarms(st, pf);
        // A wind threshold of 888 is the operator's switch for the system's own error report.
        if (st.settings.wx_wind == 888) st.ui.error_handler_off = true;
    } else if (key == "E") {
        enter_own_weather(st, pf);
        if (on_map(st)) plot_new_position(st, pf, 0);
    } else if (key == "G") {
        load_nws_sites(st, pf);
        replot_stations(st, pf);
    } else if (key == "L") {
        load_weather_file(st, pf);
        replot_stations(st, pf);
    } else if (key == "Q") {
        path_warnings(st, pf);
        tnc_send(st, pf, "?WX?\r");
    } else if (key == "S") {
        input_row_text(st, pf, "Not yet implemented..");
    }
}

// ---------------------------------------------------------------- SETUP and its menus

SetupResult setup_menu(Station& st, Platform& pf) {
    SetupResult r;
    st.ui.held_notice.clear();
    setup_key(st, pf, menu_prompt(st, pf, menu_text::kSetup), r);
    pf.screen.print_at(rows(st), 1, space(80), st.settings.fg_colour);
    show_status_rows(st, pf);
    show_held_notice(st, pf);
    return r;
}

void setup_key(Station& st, Platform& pf, const std::string& key, SetupResult& result) {
    st.ui.do_pos = false;
    if (key == "T") {
        initialise_tnc(st, pf);
    } else if (key == "P") {
        ask_gps_periods(st, pf);
        st.ui.do_pos = true;
    } else if (key == "S") {
        result.save = true;
    } else if (key == "O") {
        other_settings_menu(st, pf);
    } else if (key == "M") {
        modes_menu(st, pf);
    } else if (key == "G") {
        gps_options_menu(st, pf);
    }
    result.do_pos = st.ui.do_pos;
    st.ui.do_pos = false;
}

void other_settings_menu(Station& st, Platform& pf) {
    other_settings_key(st, pf, menu_prompt(st, pf, menu_text::kOther));
}

void other_settings_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "A") {
        ask_number(st, pf, "Enter your average ground level above sea level in Feet",
                   s.ground_level);
    } else if (key == "B") {
        toggle(s.quiet);
    } else if (key == "M") {
        ask_number(st, pf, "Enter your magnetic variation in degrees (W is -)", s.mag_variation);
        hold_notice(st, pf,
                    "MagVar only corrects Magnetic DF BEAM HEADINGS to TRUE.  All QEVA is TRUE!", 1,
                    10);
    } else if (key == "S") {
        toggle(s.screen_saver);
    } else if (key == "Z") {
        ask_number(st, pf, "Enter new time zone (-5 = EST)", s.time_zone);
    }
}

void modes_menu(Station& st, Platform& pf) {
    modes_key(st, pf, menu_prompt(st, pf, menu_text::kModes));
    pf.screen.print_at(2, 54, space(25), st.settings.fg_colour);
}

namespace {

void dx_cluster_mode(Station& st) {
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
    if ((key == "W" || key == "R") && s.hf_on()) s.alias = "ECHO";
    if (key.empty()) return;
    initialise_tnc(st, pf);
    if (s.alias == "WIDE") set_mid(st.tables.stations[0], 45, "WIDE (manual) ");
}

}  // namespace

void modes_key(Station& st, Platform& pf, const std::string& key) {
    Settings& s = st.settings;
    if (key == "A") {
        toggle(s.amtor);
    } else if (key == "D") {
        dx_cluster_mode(st);
    } else if (key == "G") {
        toggle(s.grid_square);
        if (s.grid_square) {
            st.tables.hooked = -1;
            s.network_only = 0;
        } else {
            s.network_only = -1;
        }
        set_own_grid_report(st, pf);
        st.ui.do_pos = true;
    } else if (key == "I") {
        toggle(s.special_event);
        if (s.special_event) network_destinations_only(s);
        initialise_tnc(st, pf);
        show_status_rows(st, pf);
    } else if (key == "M") {
        st.mode = st.mode != 0 ? 0 : 1;
    } else if (key == "S") {
        st.mode = st.mode != 0 ? 0 : -1;
    } else if (key == "W") {
        wide_alias(st, pf);
    } else if (key == "O") {
        s.nmea_output = -1;
    } else if (key == "P") {
        st.ui.pdc_mode = true;
    } else if (key == "!") {
        open_nmea_log(st, pf);
    }
}

void gps_options_menu(Station& st, Platform& pf) {
    gps_options_key(st, pf, menu_prompt(st, pf, menu_text::kGps));
}

void gps_options_key(Station& st, Platform&, const std::string& key) {
    Settings& s = st.settings;
    // Both ways of taking the GPS through the TNC port: its input off the sensor port, and a
    // slower report period so that the channel is not flooded.
    auto through_tnc = [&s, &st] {
        st.sensors.input_off = true;
        s.gps_via_tnc = -1;
        s.gps_on_sensor = 0;
        s.gps_tx_period = 180;
    };
    if (key == "A") {
        s.arnav = -1;
    } else if (key == "D") {
        toggle(s.dgps);
    } else if (key == "G") {
        toggle(st.ui.gga_only);
    } else if (key == "H") {
        s.hsp = -1;
        through_tnc();
    } else if (key == "K") {
        s.klynas = -1;
    } else if (key == "N") {
        toggle(s.no_gps);
    } else if (key == "S") {
        through_tnc();
    } else if (key == "T") {
        st.sensors.timesync = true;
    }
}

}  // namespace qeva
