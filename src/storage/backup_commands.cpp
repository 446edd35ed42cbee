/*
 * Runs the operator's reload dialogue and empties the tables in memory. The dialogue lists the
 * folder, turns the typed answer into a file name and passes the load mode to load_backup through
 * st.storage, not as an argument. A failed load puts the previous mode back. Zeroing works
 * directly on the station tables and leaves "L" as the mode.
 */
#include "storage/backup_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "storage/backup.h"
#include "storage/backup_names.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kLastLive = 78;

// Prints the lines from the top of a cleared text screen, as many as fit above the prompt rows;
// returns the next free row.
int show_page(Station& st, Platform& pf, const std::vector<std::string>& lines, int row = 1) {
    // With 25 screen rows the last printable row is 22; with 3 or fewer it is 0 and nothing is
    // printed.
    const int last = std::max(st.loop.screen_rows, 3) - 3;
    for (const std::string& l : lines) {
        if (row > last) break;
        pf.screen.print_at(row++, 1, left(l, 80), st.settings.fg_colour);
    }
    return row;
}

}  // namespace

void load_backup_dialogue(Station& st, Platform& pf, char mode) {
    Screen& scr = pf.screen;
    const int rows = std::max(st.loop.screen_rows, 3);
    scr.clear();
    st.screen_name = "OTHR";
    std::vector<std::string> page = {
        "",
        "The following backup files are available.  Typically you save files for special",
        "events and for each frequency you monitor.  To facilitate reloading frequency ",
        "files, you only need to type the numeric digits (for the band you are on).",
        ""};
    st.loop.current_file = "BAKS\\*.*";
    std::vector<std::string> listing;
    // If the listing throws, the vector stays empty and the page simply shows no files.
    guarded(st, pf, [&] { listing = pf.files.listing_lines("BAKS\\*.*"); });
    page.insert(page.end(), listing.begin(), listing.end());
    page.push_back("");
    show_page(st, pf, page);

    const std::string answer =
        trim(ask(st, pf, "Enter file for reload (B for BACKUP or CR for none):"));
    if (answer.empty()) {
        scr.clear_row(rows);
        show_message(st, pf, "QEVA HAS RESUMED PROCESSING... Enter next QEVA command...", 10);
        input_prompt(st, pf);
        scr.print_at(rows - 2, 2, "load aborted... ", st.settings.fg_colour);
        return;
    }
    const std::string name = reload_name(answer, st.settings.hf_on());
    // The load mode lasts until the next FILE command; a refused file leaves it as it was.
    const std::string old_mode = st.storage.load_mode;
    // Must be set before load_backup, since read_backup takes the mode from here; any character
    // but 'L' means append.
    st.storage.load_mode = mode == 'L' ? "L" : "A";
    if (load_backup(st, pf, name)) {
        if (frequency_name(name)) st.storage.frequency_file = name;
    } else {
        st.storage.load_mode = old_mode;
    }
}

void append_backup_command(Station& st, Platform& pf) { load_backup_dialogue(st, pf, 'A'); }
void load_backup_command(Station& st, Platform& pf) { load_backup_dialogue(st, pf, 'L'); }

void save_backup_command(Station& st, Platform& pf) { save_backup(st, pf); }

void zero_memory(Station& st, Platform&) {
    StationTables& t = st.tables;
    // The counts are floats, so they are truncated and held to 0..78 before they bound a loop.
    // Slot 0, the station's own record, is not cleared.
    const int heard = std::clamp(static_cast<int>(t.heard_count), 0, kLastLive);
    // Only columns up to the current hour slot are cleared, so this must be read before hour_slot
    // is zeroed below.
    const int hours = std::clamp(t.hour_slot, 0, kHourSlots - 1);
    for (int i = 1; i <= heard; ++i) {
        t.heard[i] = std::string(kHeardRecord, ' ');
        t.paths[i].clear();
        for (int h = 1; h <= hours; ++h) t.hourly[h][i] = 0;
    }
    const int stations = std::clamp(static_cast<int>(t.count), 0, kLastLive);
    for (int i = 1; i <= stations; ++i) {
        t.stations[i] = std::string(kStationRecord, ' ');
        t.mark[i] = 0;
    }
    st.messages.mail.fill(std::string());
    t.heard_count = t.count = 0;
    st.messages.mail_newest = 0;
    // The log texts stay in their slots; a zero count is enough to make write_beacon_log and
    // backup_lines pass over them.
    t.beacon_log_count = 0;
    t.hour_slot = 0;
    // The hooked station is gone with the others.
    t.tracked = t.alarm = t.hooked = -1;
    st.storage.load_mode = "L";
    st.maps.map_valid = false;
}

}  // namespace qeva
