#include "storage/replay_source.h"

#include "core/station_table.h"
#include "sensors/nmea_fields.h"
#include "storage/backup_file.h"
#include "storage/backup_names.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kCallKey = 10;
constexpr int kSentence = 128;  // far more than the 82 characters of an NMEA sentence

// A line that a file of the kind can hold: a backup's by its own rule; a track history's (or a
// beacon log's, which replays the same way) no longer than the widest record, an NMEA text's no
// longer than a sentence after a call key; none with a CR inside.
bool replay_line(ReplayKind kind, std::string_view line) {
    if (kind == ReplayKind::Backup) return backup_line_type(line) != 0;
    if (line.find('\r') != std::string_view::npos) return false;
    return length(line) <= (kind == ReplayKind::Nmea ? kCallKey + kSentence : kBeaconLogRecord);
}

}  // namespace

std::string replay_refusal(std::string_view bytes, ReplayKind kind) {
    if (kind == ReplayKind::Backup) return backup_refusal(bytes);
    const std::vector<std::string> lines = split_lines(bytes);
    if (lines.empty()) return "empty file";
    size_t good = 0;
    for (const std::string& l : lines)
        if (replay_line(kind, l)) ++good;
    return 2 * good > lines.size() ? std::string() : "not a text file";
}

void skip_to_station_lines(ReplayFile& f) {
    while (f.next < f.lines.size() && backup_line_type(f.lines[f.next]) != 'p') ++f.next;
}

std::optional<std::string> next_file_record(ReplayFile& f) {
    while (f.next < f.lines.size()) {
        const std::string& line = f.lines[f.next++];
        if (!replay_line(f.kind, line)) {
            ++f.skipped;
            continue;
        }
        switch (f.kind) {
            case ReplayKind::Backup:
                if (backup_line_type(line) != 'p') {
                    f.next = f.lines.size();
                    return std::nullopt;
                }
                return mid(line, instr(line, ",") + 1);
            case ReplayKind::Nmea: {
                // The NMEA log's lines begin with the call of the station that sent them.
                if (at(line, 1) != '$' && at(line, kCallKey + 1) == '$') {
                    std::string rec = nmea_line_to_record(mid(line, kCallKey + 1), f.receipt_time,
                                                          f.pc_zulu, f.time_zone);
                    if (!rec.empty()) set_mid(rec, 1, kCallKey, left(line, kCallKey));
                    return rec;
                }
                return nmea_line_to_record(line, f.receipt_time, f.pc_zulu, f.time_zone);
            }
            case ReplayKind::TrackHistory:
                break;
        }
        return line;
    }
    return std::nullopt;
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
