#include "control/key_tables.h"

#include "core/config_file.h"
#include "core/fade_point.h"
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
    return scan >= 'a' && scan <= 'z' ? static_cast<char>(scan - 32) : static_cast<char>(scan);
}

bool is(char scan, int code) { return scan == upper_scan(code); }

bool is_alt(char scan, char letter) { return is(scan, keys::kAltScan[letter - 'A']); }

// D: the hooked station is deleted (the map drawn again without it); with none above the own
// station hooked, the list of digipeaters heard.
void delete_command(Station& st, Platform& pf) {
    const int hooked = static_cast<int>(st.tables.hooked);
    if (hooked <= 0) {
        digipeater_list(st, pf);
        return;
    }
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
        if (dy != 0) move_list_cursor(st, pf, -dy);
        return;
    }
    if (dy != 0 && step_on_screen_help(st, pf, -dy)) return;
    step_cursor(st, pf, dx, dy, false);
}

}  // namespace

bool is_list_screen(const std::string& screen_name) {
    return left(screen_name, 2) == "LS" || screen_name == "POSITS";
}

void toggle_tall_rows(Station& st, Platform& pf) {
    LoopState& lp = st.loop;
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
    if (c == HelpChoice::Digi) show_status_rows(st, pf);
    else if (c == HelpChoice::Symbols) show_symbol_chart(st, pf);
}

bool one_char_command(Station& st, Platform& pf, const std::string& key) {
    if (key.size() != 1) return false;
    switch (key[0]) {
        case '\r': hook_at_cursor(st, pf); break;
        case 'A': show_all_list(st, pf); break;
        case 'B': show_bulletins_screen(st, pf); break;
        case 'C': controls_menu(st, pf); break;
        case 'D': delete_command(st, pf); break;
        case 'E': erase_message_line(st, pf); break;
        case 'F': file_menu(st, pf); break;
        case 'G': show_tracked_station(st, pf); break;
        case 'H': show_heard_list(st, pf); break;
        case '?': help_command(st, pf); break;
        case 'I': inputs_menu(st, pf); break;
        case 'J': show_just_menu(st, pf); break;
        case 'K':
            if (st.tables.hooked >= 0) kill_hooked_object(st, pf);
            else kill_oldest_message_line(st, pf);
            break;
        case 'L': show_latest_list(st, pf, false); break;
        case '>': show_latest_list(st, pf, true); break;
        case 'M': map_command_menu(st, pf); break;
        case 'N': show_next_weather_station(st, pf); break;
        case 'O': operations_menu(st, pf); break;
        case 'P': show_positions_list(st, pf); break;
        case 'Q': quit_command(st, pf); break;
        case 'R': show_messages_screen(st, pf); break;
        case 'S': compose_message(st, pf); break;
        case 'T': show_mail_screen(st, pf); break;
        case 'U':
            st.screen_name = "VIA";
            show_unproto_help(st, pf);
            unproto_path_command(st, pf);
            break;
        case 'V': view_screen(st, pf, true); break;
        case 'W': wx_menu(st, pf); break;
        case 'X': transmit_command(st, pf); break;
        case 'Y': toggle_3d(st, pf); break;
        case ' ':
            st.settings.call_labels = true;
            back_to_map(st, pf);
            break;
        case '#':
        case '*':
            // Station plotting shows only the marked entries while the last command is "*".
            st.ui.last_command = "*";
            redraw_map(st, pf);
            break;
        case '+': show_next_entry(st, pf, 1); break;
        case '-': show_next_entry(st, pf, -1); break;
        case '4': step_cursor(st, pf, -1, 0, true); break;
        case '6': step_cursor(st, pf, 1, 0, true); break;
        case '8': step_cursor(st, pf, 0, 1, true); break;
        case '2': step_cursor(st, pf, 0, -1, true); break;
        case '\x0e': netcon_command(st, pf); break;  // Ctrl-N
        case '\t': show_status_rows(st, pf); break;
        case '\x1b': cursor_to_centre(st, pf); break;
        default: return false;
    }
    return true;
}

bool paging_command(Station& st, Platform& pf, char scan) {
    float factor;
    int delta;
    if (is(scan, keys::kPgUp)) factor = 2, delta = -kListPage;
    else if (is(scan, keys::kPgDn)) factor = 0.5f, delta = kListPage;
    else if (is(scan, keys::kCtrlPgUp)) factor = 8, delta = -kListPage;
    else if (is(scan, keys::kCtrlPgDn)) factor = 0.125f, delta = kListPage;
    else if (is(scan, keys::kHome)) factor = 1, delta = 0;
    else return false;
    if (st.screen_name == "LSD") {
        st.screens.heard_offset += delta;
        digipeater_list(st, pf);
    } else if (is_list_screen(st.screen_name)) {
        page_list(st, pf, delta);
    } else {
        zoom_map(st, pf, factor);
    }
    return true;
}

bool extended_command(Station& st, Platform& pf, char scan) {
    if (is(scan, keys::kUp)) arrow_command(st, pf, 0, 1);
    else if (is(scan, keys::kDown)) arrow_command(st, pf, 0, -1);
    else if (is(scan, keys::kLeft)) arrow_command(st, pf, -1, 0);
    else if (is(scan, keys::kRight)) arrow_command(st, pf, 1, 0);
    else if (is(scan, keys::kEnd)) redraw_at_end_view(st, pf);
    else if (is(scan, keys::kIns)) {
        if (st.tables.hooked >= 0) {
            cursor_update(st, pf);
            move_hooked_station(st, pf);
        }
    } else if (is_alt(scan, 'A')) show_dx_station_list(st, pf);
    else if (is_alt(scan, 'B')) enter_beacon_text(st, pf);
    else if (is_alt(scan, 'E')) erase_bulletins(st, pf);
    else if (is_alt(scan, 'F')) {
        select_dx_spot_filter(st, pf);
        show_all_list(st, pf);
    } else if (is_alt(scan, 'T')) telemetry_page(st, pf, true);
    else if (is_alt(scan, 'S')) setup_command(st, pf);
    else if (is(scan, keys::kF1)) help_command(st, pf);
    else if (is(scan, keys::kF3)) scale_threshold(st, pf, 0.5f);
    else if (is(scan, keys::kF4)) scale_threshold(st, pf, 2);
    else if (is(scan, keys::kF5)) mark_fade_point(st, pf);
    else if (is(scan, keys::kF7)) toggle_tall_rows(st, pf);
    else if (is(scan, keys::kF9)) fit_all_stations(st, pf);
    else return false;
    return true;
}

}  // namespace qeva
