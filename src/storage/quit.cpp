// Quitting hands the TNC back to the operator's own settings before the loop ends.
#include "storage/quit.h"

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"

namespace qeva {

namespace {

// The final backup of the quit (BACKUP.BK); written here once saving backups lands.
void save_quit_backup(Station&, Platform&) {}

// From the operator's Q on: the TNC back to its own settings, the final backup, the end.
void hand_back_and_end(Station& st, Platform& pf) {
    // A failing restore must not keep the program from ending.
    if (tnc_port_configured(st)) guarded(st, pf, [&] { restore_tnc(st, pf); });
    guarded(st, pf, [&] { save_quit_backup(st, pf); });
    st.loop.quit = true;
}

}  // namespace

void quit_command(Station& st, Platform& pf) { hand_back_and_end(st, pf); }

void quit_on_stop_request(Station& st, Platform& pf) {
    pf.quit_requested = true;  // every prompt of the quit takes its default at once
    pf.finishing = true;       // but the TNC gets its pauses between commands
    hand_back_and_end(st, pf);
}

}  // namespace qeva
