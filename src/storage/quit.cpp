#include "storage/quit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config_file.h"
#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "storage/backup.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kInfoColour = 10;
constexpr int kPromptColour = 14;
constexpr int kWarningColour = 12;
constexpr const char* kRestoreFile = "SYSTEM\\RESTORE.TNC";
constexpr double kKeyPoll = 0.05;
constexpr int kAnswerCol = 74;

int rows_of(const Station& st) { return std::max(st.loop.screen_rows, 3); }
int row_at(const Station& st, double share) {
    return static_cast<int>(std::lround(share * rows_of(st)));
}

// Reads a short answer typed at a fixed place; "" when the program is asked to stop, on Esc,
// or when nobody answers within the prompt limit.
std::string read_at(Station& st, Platform& pf, int row, int col) {
    std::string answer;
    const int room = 81 - col;
    const double start = pf.clock.elapsed();
    pf.screen.locate(row, col);
    while (!pf.quit_requested) {
        std::string k = pf.keyboard.inkey();
        if (k.empty()) {
            if (pf.clock.elapsed() - start > kAskLimit) return {};
            pf.clock.idle(kKeyPoll);
            continue;
        }
        if (k == "\r") return answer;
        if (k == "\x1b") return {};
        if (k == "\b") {
            if (!answer.empty()) answer.pop_back();
        } else if (k.size() == 1 && k[0] >= 32 && k[0] < 127 && length(answer) < room) {
            answer += k;
        }
        pf.screen.print_at(row, col, pad(answer, room), st.settings.fg_colour);
        pf.screen.locate(row, std::min(col + length(answer), 80));
    }
    return {};
}

// Steps 4.1 to 4.7: the TNC back in the operator's hands. With ask_interval clear the beacon
// interval is the default and nothing waits for a key.
void hand_back_tnc(Station& st, Platform& pf, bool ask_interval) {
    if (!tnc_port_configured(st) || st.storage.tnc_handed_back) return;
    st.storage.tnc_handed_back = true;
    Screen& scr = pf.screen;
    const int fg = st.settings.fg_colour;
    const int rows = rows_of(st);
    enter_command_mode(st, pf);
    beep(st, pf);
    const int r1 = row_at(st, 0.48), r2 = row_at(st, 0.52);
    scr.fill_box(0, scr.row_top(r1), 639, scr.row_bottom(r2), kPromptColour);
    scr.print_at(r1, 3,
                 "QEVA has enabled your TNC BEACON (with your position) every 20 mins (B E 120)",
                 fg);
    scr.print_at(r2, 3,
                 "To SILENCE your BEACON, enter 0.  Or enter a new value (if not 120)          ",
                 fg);
    const std::string every = ask_interval ? read_at(st, pf, r2, kAnswerCol) : std::string();

    const char* notes[] = {
        " QEVA  has modified these TNC parameters:  ECHO, MCOM, BK, MSTAMP, FLOW, AUTOLF ",
        " HEADERLINE, LFADD, SCRN plus any other ones you add to the SYSTEM\\InitTAPR.TNC ",
        " file.   It will restore the ones that YOU set in the  SYSTEM\\RESTORE.TNC file. ",
        " For AEA TNC's,  use InitAEA.TNC  and be sure to read the  README\\AEA.txt file. "};
    int row = rows - 8;
    for (const char* n : notes) scr.print_at(row++, 1, n, fg);
    // A port that fails now must not keep the save from happening.
    guarded(st, pf, [&] { restore_tnc(st, pf, every); });
    scr.box(0, scr.row_top(rows - 8), 639, scr.row_bottom(rows - 5), kWarningColour);
}

// The cause in a failure text, without the file name in front of it: "path not found",
// "cannot create: Permission denied", "write failed: No space left on device".
std::string failure_cause(const std::string& failure) {
    const int colon = instr(failure, ": ");
    const std::string cause = colon > 0 ? mid(failure, colon + 2) : failure;
    return cause.empty() ? "the file could not be written" : cause;
}

}  // namespace

void quit_command(Station& st, Platform& pf) {
    Screen& scr = pf.screen;
    const int fg = st.settings.fg_colour;
    const int rows = rows_of(st);
    if (tnc_port_configured(st) && !pf.files.exists(kRestoreFile))
        scr.print_at(rows - 4, 2, std::string("File ") + kRestoreFile + " not found!...", fg);

    scr.clear();
    st.screen_name = "OTHR";
    const char* text[] = {
        "",
        " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD",
        " command.  To also save a Track History and Beacon log, you must give a name",
        " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG",
        " and HST files are saved.   Default filenames include  date/time as follows:",
        "",
        "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST"};
    int row = 1;
    for (const char* t : text) scr.print_at(row++, 1, t, fg);
    const int hit_row = row_at(st, 0.4);
    scr.print_at(hit_row, 1, " Hit RETURN to go back to program.  Hit Q to quit..", fg);
    scr.box(0, 0, 639, scr.row_bottom(hit_row), kInfoColour);

    // Nobody answering keeps the program running; a stop request takes over from here.
    const std::string key = wait_for_key(st, pf, kAskLimit);
    if (key != "Q") {
        if (!pf.quit_requested)
            show_message(st, pf, "QEVA HAS RESUMED PROCESSING... Enter next QEVA command...",
                         kInfoColour);
        return;
    }
    scr.clear_row(hit_row);
    hand_back_tnc(st, pf, true);
    if (pf.quit_requested) return;
    keep_first_run_answers(st, pf);
    if (save_backup(st, pf, "BACKUP.BK")) {
        st.storage.final_save_done = true;
        st.loop.quit = true;
        return;
    }
    // Ending now would lose what the tables hold: back to work, with the TNC set up for it.
    st.storage.tnc_handed_back = false;
    if (tnc_port_configured(st)) guarded(st, pf, [&] { initialise_tnc(st, pf); });
    beep(st, pf);
    show_message(st, pf,
                 "BACKUP.BK NOT SAVED! " + failure_cause(st.storage.save_failure) +
                     "  QEVA goes on.",
                 kWarningColour);
}

bool quit_with_defaults(Station& st, Platform& pf) {
    hand_back_tnc(st, pf, false);
    keep_first_run_answers(st, pf);
    if (st.storage.final_save_done) return true;
    st.storage.final_save_done = write_backup_file(st, pf, "BAKS\\BACKUP.BK");
    return st.storage.final_save_done;
}

bool quit_on_stop_request(Station& st, Platform& pf) {
    pf.quit_requested = true;  // every prompt of the quit takes its default at once
    pf.finishing = true;       // but the TNC gets its pauses between commands
    return quit_with_defaults(st, pf);
}

}  // namespace qeva
