#include "storage/backup.h"

#include <algorithm>

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_draw.h"
#include "platform/platform.h"
#include "sensors/nmea_log.h"
#include "storage/backup_file.h"
#include "storage/backup_names.h"
#include "storage/beacon_log.h"
#include "storage/log_files.h"
#include "storage/track_history.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kPromptColour = 14;
constexpr int kWarningColour = 12;
constexpr const char* kQuitBackup = "BAKS\\BACKUP.BK";

bool ends_with(const std::string& s, const std::string& tail) {
    return right(s, length(tail)) == tail;
}

// The quit writes a new BACKUP.BK: a refused one goes out of its way first, under the first
// free name of BACKUP.BK.refused, BACKUP.BK.refused.2, ... Returns that name, empty when the
// file could not be moved (the handler has said why).
std::string keep_refused(Station& st, Platform& pf, const std::string& path) {
    std::string kept = path + ".refused";
    for (int n = 2; n <= 99 && pf.files.exists(kept); ++n)
        kept = path + ".refused." + std::to_string(n);
    if (!guarded(st, pf, [&] { pf.files.rename(path, kept); })) return {};
    return kept;
}

void tell(Station& st, Platform& pf, const std::string& text) {
    show_message(st, pf, text, kWarningColour);
    if (pf.diagnostic) pf.diagnostic("qeva: " + text);
}

}  // namespace

bool load_backup(Station& st, Platform& pf, const std::string& name) {
    const std::string path = placed_name(name);
    st.loop.current_file = path;
    std::string bytes;
    if (!guarded(st, pf, [&] { bytes = pf.files.read_prefix(path, kBackupMaxBytes + 1); }))
        return false;
    const std::string why = backup_refusal(bytes);
    if (!why.empty()) {
        beep(st, pf);
        if (path != kQuitBackup) {
            show_message(st, pf, path + " not loaded: " + why, kWarningColour);
            return false;
        }
        const std::string kept = keep_refused(st, pf, path);
        st.storage.refused_report = path + "-Refused: " + why;
        report_on_top_row(st, pf, st.storage.refused_report);
        tell(st, pf, path + " not loaded: " + why +
                         (kept.empty() ? "" : "; kept as " + kept));
        return false;
    }
    // A file from another time or band shows its stations without ageing them at once.
    if (path != kQuitBackup) {
        st.settings.fade = false;
        st.loop.fade_off_time = pf.clock.now();
    }
    const int skipped = read_backup(st, split_lines(bytes));
    st.maps.map_valid = false;
    guarded(st, pf, [&] { redraw_map(st, pf); });
    if (skipped > 0)
        tell(st, pf, path + " loaded; " + skipped_text(skipped));
    return true;
}

bool write_backup_file(Station& st, Platform& pf, const std::string& path) {
    // A failed replacement returns here, before the beeps and before the track history and beacon
    // log are written.
    if (!replace_file_reported(st, pf, path, join_crlf(backup_lines(st)))) return false;
    // The end of Write backup: a beep and the prompt band framed.
    beep(st, pf);
    // At least three rows are assumed, so the framed row is never below 1; a 25-row screen gives
    // 23.
    frame_row(st, pf, std::max(st.loop.screen_rows, 3) - 2, kPromptColour);
    beep(st, pf);
    // Only the end of the path is compared. A save under a path ending in BACKUP.BK skips both
    // logs, while other names write them.
    if (!ends_with(path, "BACKUP.BK")) {
        write_track_history(st, pf, true);
        write_beacon_log(st, pf, true);
    }
    return true;
}

bool save_backup(Station& st, Platform& pf, const std::string& default_name) {
    Screen& scr = pf.screen;
    const int rows = std::max(st.loop.screen_rows, 3);
    const int fg = st.settings.fg_colour;
    std::string name = default_name;
    if (name.empty())
        name = !st.storage.frequency_file.empty() ? st.storage.frequency_file
                                                  : default_backup_name(st.tables.receipt_time);

    scr.clear_row(rows);
    scr.print_at(rows - 1, 1,
                 pad(" Consider using FREQ-xxx.xx or HF-xxxxx.xx for saving stations on this freq.",
                     80),
                 fg);
    frame_row(st, pf, rows - 1, kPromptColour);
    const std::string answer =
        trim(ask(st, pf, "Enter NONE or filename if other than (" + name + ")"));
    // The question has been answered: it does not stay on screen over what follows.
    clear_input_prompt(st, pf);
    if (!answer.empty()) name = typed_backup_name(answer, 3);
    scr.print_at(rows - 1, 1, space(80), fg);
    frame_row(st, pf, rows - 1, 0);

    if (name != "NONE.BK") scr.print_at(rows - 1, 2, "SAVING " + name, fg);
    const std::string path = placed_name(name);
    if (path != "BAKS\\NONE.BK" && !write_backup_file(st, pf, path)) return false;
    if (st.sensors.nmea_log_open) close_nmea_log(st, pf);
    return true;
}

}  // namespace qeva
