/*
 * Turns the lines of a loaded file into replay records, one for each call, with the treatment
 * decided by the kind that replay_file_choice reads off the typed name.
 */
#include "storage/replay_source.h"

#include "sensors/nmea_fields.h"
#include "storage/backup_names.h"
#include "util/text.h"

namespace qeva {

void skip_to_station_lines(ReplayFile& f) {
    while (f.next < f.lines.size() && left(f.lines[f.next], 2) != "p,") ++f.next;
}

std::optional<std::string> next_file_record(ReplayFile& f) {
    if (f.next >= f.lines.size()) return std::nullopt;
    const std::string& line = f.lines[f.next++];
    switch (f.kind) {
        case ReplayKind::Backup:
            if (left(line, 2) != "p,") {
                // Running next to the end makes the finish permanent: later calls return nullopt
                // too, even if more "p," lines follow.
                f.next = f.lines.size();
                return std::nullopt;
            }
            return mid(line, 3);
        case ReplayKind::Nmea:
            return nmea_line_to_record(line, f.receipt_time, f.pc_zulu, f.time_zone);
        case ReplayKind::TrackHistory:
            break;
    }
    return line;
}

ReplayChoice replay_file_choice(const std::string& answer) {
    std::string name = ucase(trim(answer));
    if (instr(2, name, ".") == 0) name += ".HST";
    ReplayChoice c;
    // The endings are tested after .HST is added, so LOGBK becomes LOGBK.HST and counts as track
    // history.
    if (right(name, 2) == "BK") {
        c.kind = ReplayKind::Backup;
        c.path = placed_name(name, "BAKS");
    } else if (right(name, 3) == "DOS") {
        c.kind = ReplayKind::Nmea;
        c.path = placed_name(name, "");
    } else {
        c.kind = ReplayKind::TrackHistory;
        c.path = placed_name(name, "HSTS");
    }
    return c;
}

}  // namespace qeva
