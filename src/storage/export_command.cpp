/*
 * Asks which export is wanted, gathers the records for it and hands them to the text builders in
 * exports, then replaces the file in one go and shows the counts. Tracks come from the history
 * files plus the points still in memory; stations come straight from the table. Another key at the
 * menu writes nothing.
 */
#include "storage/export_command.h"

#include <string>
#include <utility>
#include <vector>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/calendar.h"
#include "platform/platform.h"
#include "storage/exports.h"
#include "storage/log_files.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kInfoColour = 10;
constexpr const char* kCreator = "qeva " QEVA_VERSION;

void export_tracks(Station& st, Platform& pf) {
    // An empty answer stays an empty call, which gpx_text takes as no filter.
    const std::string call =
        ucase(trim(ask(st, pf, "Enter one callsign to export, or hit ENTER for all")));
    clear_input_prompt(st, pf);
    const bool zulu = st.settings.pc_zulu != 0;
    std::vector<TrackFile> files = read_track_files(pf.files, zulu);
    // The points since the last file are still in the track buffer.
    TrackFile buffer;
    // Records carry only a day number, so the buffer needs a date to count back from, as a file
    // has its own: here that is now.
    buffer.written = dos_date_time(pf.clock.date_text(), pf.clock.time_text());
    for (int i = 1; i <= static_cast<int>(st.tables.track_count); ++i)
        buffer.lines.push_back(std::as_const(st.tables).track[i]);
    files.push_back(std::move(buffer));
    ExportCount n;
    const std::string text =
        gpx_text(files, call, RecordClock{st.settings.time_zone, zulu}, kCreator, &n);
    // A call without usable points still replaces the file, reporting 0 tracks. The message
    // appears only when the replacement succeeded.
    if (replace_file_reported(st, pf, "TRACKS.GPX", text))
        show_message(st, pf,
                     "TRACKS.GPX written: " + std::to_string(n.items) + " tracks, " +
                         std::to_string(n.points) + " points",
                     kInfoColour);
}

void export_stations(Station& st, Platform& pf) {
    std::vector<std::string> records;
    // Starts at slot 0, unlike the track buffer, which starts at 1.
    for (int i = 0; i <= static_cast<int>(st.tables.count); ++i)
        records.push_back(std::as_const(st.tables).stations[i]);
    ExportCount n;
    const std::string text = kml_text(records, kCreator, &n);
    if (replace_file_reported(st, pf, "STATIONS.KML", text))
        show_message(st, pf, "STATIONS.KML written: " + std::to_string(n.items) + " stations",
                     kInfoColour);
}

}  // namespace

void export_command(Station& st, Platform& pf) {
    const std::string key =
        menu_prompt(st, pf, "EXPORT:  Gpx (track history),  Kml (station table)");
    if (key == "G") export_tracks(st, pf);
    else if (key == "K") export_stations(st, pf);
}

}  // namespace qeva
