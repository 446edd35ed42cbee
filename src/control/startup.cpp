#include "control/startup.h"

#include "core/config_file.h"
#include "control/display_detect.h"
#include "core/error_handler.h"
#include "core/station.h"
#include "core/status_field.h"
#include "maps/map_draw.h"
#include "maps/map_files.h"
#include "platform/platform.h"
#include "screens/status_line.h"
#include "screens/list_screens.h"
#include "storage/backup.h"
#include "tnc/tnc_control.h"
#include "transmit/transmit_cycle.h"
#include "util/text.h"

namespace qeva {

void start_up(Station& st, Platform& pf, const std::vector<std::string>& switches) {
    LoopState& lp = st.loop;
    st.settings.version = "7.0";

    // The tables exist at full size with the Station itself.
    lp.start_time = pf.clock.now();
    lp.last_now = lp.start_time;
    lp.run_seconds = 0;
    pf.screen.clear();
    st.screen_name = "OTHR";
    lp.screen_rows = 25;
    lp.display_type = "VGA";

    detect_display(st, pf);
    capture_cursor_image(st, pf);

    // From here on every step runs under the general handler.
    guarded(st, pf, [&] { initialise_settings(st, pf, switches); });
    guarded(st, pf, [&] { set_first_transmit_times(st, pf); });

    lp.last_error = 0;
    lp.current_file = st.settings.config_name;
    guarded(st, pf, [&] { load_configuration(st, pf); });
    // Only a missing file means a first run; a short or damaged one keeps what it gave.
    if (lp.last_error == static_cast<int>(ErrorCode::FileNotFound)) {
        lp.last_error = 0;
        guarded(st, pf, [&] { first_run_questions(st, pf); });
    }

    guarded(st, pf, [&] { load_start_map(st, pf); });
    // Without these folders a new station's first quit could not save its backup.
    for (const char* folder : {"BAKS", "HSTS", "LOGS"}) {
        lp.current_file = folder;
        guarded(st, pf, [&] { pf.files.make_folder(folder); });
    }
    lp.backup_loaded = false;
    if (st.settings.start_from_backup)
        guarded(st, pf, [&] { lp.backup_loaded = load_backup(st, pf, "BACKUP.BK"); });

    if (st.settings.gps_on_sensor != 0 || st.settings.gps_via_tnc != 0) {
        std::string& own = st.tables.stations[0];
        own = pad(own, kStationRecord);
        set_mid(own, 26, 17, "0000.00N/00000.00");
        guarded(st, pf, [&] { show_positions_list(st, pf); });
    } else if (!lp.backup_loaded) {
        guarded(st, pf, [&] { redraw_map(st, pf); });
    }

    st.tables.hooked = -1;
    lp.current_file = "COMM";
    // Opening the ports also initialises the TNC.
    guarded(st, pf, [&] { open_ports(st, pf); });
    pf.clock.sleep(0.02);
    guarded(st, pf, [&] { flush_tnc_input(st, pf); });
    lp.current_file = "COMM";
    // The screen has been drawn since: a refused backup says so again where errors show.
    if (!st.storage.refused_report.empty()) report_on_top_row(st, pf, st.storage.refused_report);
}

void open_ports(Station& st, Platform& pf) {
    st.loop.current_file = "COMM";
    open_and_set_up_tnc(st, pf);
    open_sensor_port(st, pf);
    set_first_transmit_times(st, pf);

    Screen& scr = pf.screen;
    // White on black replaces the colours in the settings on any display but CGA, before the
    // notices below are printed in fg_colour.
    if (st.loop.display_type != "CGA") {
        st.settings.fg_colour = 15;
        st.settings.bg_colour = 0;
        scr.palette(0, 0);
    }
    if (st.settings.default_position) {
        // The notice takes the two bottom rows, 24 and 25 on a 25-row screen, in place of the
        // status line refresh.
        const int r = st.loop.screen_rows;
        scr.print_at(r - 1, 1,
                     "** MAP is defaulted to Lat/Long/Rng given on 1st 3 lines of MAPLIST.qev "
                     "file **",
                     st.settings.fg_colour);
        scr.print_at(r, 1,
                     "** Non-US stations should use text editor to center this map on your "
                     "country **",
                     st.settings.fg_colour);
        scr.box(0, scr.row_top(r - 1), 639, scr.row_bottom(r), 12);
    } else {
        refresh_status_line(st, pf);
    }
}

}  // namespace qeva
