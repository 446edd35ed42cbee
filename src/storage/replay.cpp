/*
 * Plays stored position records onto the map one at a time, with keys to change speed, pause,
 * filter labels and move the map. Two entry points, one for the track buffer and one for a file
 * chosen by name, each wrap their source in a function that hands out the next record, and both
 * run the same loop. The loop asks for a call filter, then fetches, filters, draws, reads one key
 * and waits, until the source gives nullopt, Q is pressed or the program is asked to stop. Pause,
 * speed and buffer position live in st.storage.replay, which the key handler changes while the
 * loop reads it.
 */
#include "storage/replay.h"

#include <algorithm>

#include "core/degrees.h"
#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "maps/follow_station.h"
#include "maps/map_commands.h"
#include "maps/map_draw.h"
#include "maps/map_hooks.h"
#include "maps/station_plot.h"
#include "platform/platform.h"
#include "storage/backup_file.h"
#include "storage/replay_source.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kKeyPoll = 0.05;
// One byte more than this is asked for when reading, so a result longer than the limit shows that
// the file is too large without loading all of it.
constexpr size_t kReplayMaxBytes = 64u << 20;  // an NMEA log of a long trip fits

int rows_of(const Station& st) { return std::max(st.loop.screen_rows, 3); }

void show_header(Station& st, Platform& pf, const std::string& text) {
    Screen& scr = pf.screen;
    scr.print_at(1, 51, text, st.settings.fg_colour);
    scr.box(404, scr.row_top(1), 639, scr.row_bottom(1), 11);
}

// Must be called again after whatever repaints the map or changes the header, such as a redraw or
// the pause notice.
void show_replay_rows(Station& st, Platform& pf) {
    show_header(st, pf, " **** REPLAYING TRACKS *** ");
    const int r = rows_of(st) - 1;
    pf.screen.print_at(
        r, 1,
        pad(" REPLAY COMMANDS: PgUp/Dn, HOME, Calls, Grid, Fast, Med, Slow, Pause, Quit ", 80),
        st.settings.fg_colour);
    frame_row(st, pf, r, 14);
}

// The step wait idles: the window stays drawn, and a key cuts it short.
void step_wait(Platform& pf, double seconds) {
    // The pending key is left unread: the loop takes it after drawing its next record. The last
    // slice is shortened, so with 0.02 s left it idles 0.02 s, not 0.05 s.
    const double start = pf.clock.elapsed();
    while (!pf.quit_requested && !pf.keyboard.pending()) {
        const double left_s = seconds - (pf.clock.elapsed() - start);
        if (left_s <= 0) break;
        pf.clock.idle(std::min(kKeyPoll, left_s));
    }
}

// Handles one key of the replay; false when it ends the replay.
bool replay_key(Station& st, Platform& pf, std::string key, const RecordPosition& at) {
    ReplayState& r = st.storage.replay;
    // Only single characters are upper-cased; longer key strings reach the map keys unchanged.
    if (key.size() == 1) key = ucase(key);
    // The cursor goes to the current record before any key acts, even Q, so the map commands start
    // from there.
    st.maps.cursor_lat = at.lat;
    st.maps.cursor_lon = at.lon;
    if (key == "Q") return false;
    if (key == "C" || key == "F" || key == "M" || key == "S" || key == "P" || key == "G") {
        if (key == "C") st.settings.call_labels = !st.settings.call_labels;
        if (key == "F") r.step_delay = 0.1;
        if (key == "M") r.step_delay = 0.4;
        if (key == "S") r.step_delay = 1.6;
        if (key == "P") r.paused = !r.paused;
        if (key == "G") cap_overlay(st, pf);
        show_replay_rows(st, pf);
        return true;
    }
    if (key == " ") {
        redraw_map(st, pf);
        show_replay_rows(st, pf);
        return true;
    }
    if (map_screen_key(st, pf, key)) show_replay_rows(st, pf);
    return true;
}

}  // namespace

void replay_loop(Station& st, Platform& pf, const RecordSource& next) {
    ReplayState& r = st.storage.replay;
    r.filter = ucase(trim(ask(st, pf, "Enter one callsign to AUTOTRACK, or hit ENTER to see all")));
    guarded(st, pf, [&] { redraw_map(st, pf); });
    st.screen_name = "MAP";
    clear_input_prompt(st, pf);
    r.running = true;
    r.paused = false;
    r.step_delay = 0.4;
    r.index = 0;
    show_replay_rows(st, pf);
    // Dead reckoning is off only during the replay. Leave the loop by break, not by return, or the
    // operator's setting is not put back.
    const bool dead_reckoning = st.settings.dead_reckoning;
    st.settings.dead_reckoning = false;

    const int rows = rows_of(st);
    const int width = length(r.filter);
    std::string record;
    while (r.running && !pf.quit_requested) {
        if (st.loop.last_error != 0) pf.screen.print_at(rows - 10, 40, "MAP not FOUND!",
                                                        st.settings.fg_colour);
        // While paused no record is fetched: the last one is drawn again at each step, so keys are
        // still read and P can resume.
        if (r.paused) {
            show_header(st, pf, " PAUSE!  Hit (P) to continue ");
        } else {
            std::optional<std::string> rec = next();
            if (!rec) break;
            record = std::move(*rec);
        }
        // The filter matches the start of the record: "QQ2" lets both QQ2BBB and QQ2CAR through,
        // and an empty filter has width 0 and matches everything. Records passed over here cost no
        // step delay and read no key.
        if (record.empty() || ucase(left(record, width)) != r.filter) continue;
        const std::string shown = pad(left(record, 79), 79);
        pf.screen.print_at(rows, 1, shown, st.settings.fg_colour);
        const RecordPosition pos = text_to_degrees(record);
        // A one-letter filter selects records but does not follow them. After a redraw the command
        // row and the record row are both printed again.
        if (width > 1 && follow_tracked_station(st, true, pos.lat, pos.lon)) {
            guarded(st, pf, [&] { redraw_map(st, pf); });
            show_replay_rows(st, pf);
            pf.screen.print_at(rows, 1, shown, st.settings.fg_colour);
        }
        guarded(st, pf, [&] {
            draw_station(st, pf, false, pad(record, kStationRecord), false,
                         st.plot.symbol_filter, 0, kPlotNormal);
        });
        const std::string key = pf.keyboard.inkey();
        // If a key's action fails, go_on keeps its true and the replay continues.
        if (!key.empty()) {
            bool go_on = true;
            guarded(st, pf, [&] { go_on = replay_key(st, pf, key, pos); });
            if (!go_on) break;
        }
        step_wait(pf, r.step_delay);
    }
    r.running = false;
    const int cmd = rows - 1;
    pf.screen.print_at(cmd, 1, space(80), st.settings.fg_colour);
    frame_row(st, pf, cmd, 0);
    guarded(st, pf, [&] { cursor_to_centre(st, pf); });
    st.settings.dead_reckoning = dead_reckoning;
}

bool replay_tracks(Station& st, Platform& pf) {
    st.storage.replay.from_memory = true;
    // The index is raised before reading, so slots 1 to count are played and slot 0 is not: a
    // count of 3 gives slots 1, 2, 3, then nullopt. replay_loop sets the index to 0 before its
    // first fetch.
    replay_loop(st, pf, [&st]() -> std::optional<std::string> {
        ReplayState& r = st.storage.replay;
        const int count = std::clamp(static_cast<int>(st.tables.track_count), 0, kTrackSlots - 1);
        if (r.index >= count) return std::nullopt;
        return st.tables.track[++r.index];
    });
    return true;
}

bool replay_log_file(Station& st, Platform& pf) {
    Screen& scr = pf.screen;
    st.maps.coverage_plot = false;
    st.maps.df_plot = 0;
    scr.clear();
    st.screen_name = "OTHR";
    const char* intro[] = {
        "Track history files are automatically saved when ever a FILES-SAVE is performed,",
        "or periodically whenever 100 position reports have been logged.  Track history",
        "files are named TKddhhmm.HST where ddhhmm is the day, hour and minute that the",
        "file was saved.  If several files result from one event, they can be joined",
        "together using any editor and renamed for easy recall.  Note also, that you",
        "can REPLAY backup files with the .BK extension.  And now you can replay raw",
        "NMEA DOS text files by giving the path and .DOS",
        "",
        "The following TRACK HISTORY files are in this directory:",
        ""};
    int row = 1;
    for (const char* l : intro) scr.print_at(row++, 1, l, st.settings.fg_colour);
    st.loop.current_file = "HSTS\\*.*";
    std::vector<std::string> listing;
    // A failed listing leaves the list empty, and the operator can still type a name.
    guarded(st, pf, [&] { listing = pf.files.listing_lines("HSTS\\*.*"); });
    for (const std::string& l : listing) {
        // Keeps the bottom rows free: on a 25-row screen the listing fills rows 11 to 22.
        if (row > rows_of(st) - 3) break;
        scr.print_at(row++, 1, left(l, 80), st.settings.fg_colour);
    }

    const std::string answer = trim(ask(st, pf, "Enter Filename desired"));
    // Enter alone leaves the dialogue.
    if (answer.empty()) {
        clear_input_prompt(st, pf);
        return false;
    }
    const ReplayChoice choice = replay_file_choice(answer);
    std::string bytes;
    bool opened = false;
    try {
        bytes = pf.files.read_prefix(choice.path, kReplayMaxBytes + 1);
        opened = true;
    } catch (const QevaError&) {
    }
    std::string why;
    // Size is tested first, so an oversized file is not split into lines. An unopened file has no
    // reason and shows its path alone.
    if (opened)
        why = bytes.size() > kReplayMaxBytes ? "larger than 64 MB" : replay_refusal(bytes, choice.kind);
    if (!opened || !why.empty()) {
        input_prompt(st, pf);
        scr.print_at(rows_of(st) - 2, 2,
                     "FILE ERROR! " + choice.path + (why.empty() ? "" : ": " + why),
                     st.settings.fg_colour);
        return false;
    }
    st.screen_name = "none";
    ReplayFile file;
    file.lines = split_lines(bytes);
    file.kind = choice.kind;
    file.receipt_time = st.tables.receipt_time;
    file.pc_zulu = st.settings.pc_zulu != 0;
    file.time_zone = st.settings.time_zone;
    // Needed for a backup, because next_file_record ends the replay at the first line that is not
    // a station line.
    if (file.kind == ReplayKind::Backup) skip_to_station_lines(file);
    st.storage.replay.from_memory = false;
    st.storage.replay.kind = choice.kind;
    replay_loop(st, pf, [&file] { return next_file_record(file); });
    // The count is complete only once the loop has ended; after an early Q it covers just the
    // lines read so far.
    if (file.skipped > 0)
        show_message(st, pf, choice.path + ": " + skipped_text(file.skipped), 12);
    return true;
}

}  // namespace qeva
