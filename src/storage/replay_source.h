// Where a replay takes its records from: the lines of a track history file (as they are), of
// a backup (its "p," station lines, from the first to the last of the block) or of an NMEA
// text file (each sentence made a record; a line of the NMEA log, the call key before the
// sentence, keeps its call). Pure: the lines are read by the caller. As in a backup, any byte
// but CR and LF may stand in a line; a line no file of the kind holds (longer than any record
// written, or a CR inside) is skipped and counted.
//   p,QQ2BBB    211432 @211432z3915.00N/07630.00W>000/000 mobile
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage_state.h"

namespace qeva {

struct ReplayFile {
    std::vector<std::string> lines;
    size_t next = 0;
    ReplayKind kind = ReplayKind::TrackHistory;
    std::string receipt_time = "000000 ";
    bool pc_zulu = false;
    float time_zone = 0;
    int skipped = 0;  // damaged lines passed over so far
};

// Why the bytes of a file cannot be replayed as its kind ("empty file", "not a text file": at
// most half of its lines can be records, a backup's reasons for a backup); empty when they can.
std::string replay_refusal(std::string_view bytes, ReplayKind kind);

// Moves a backup's replay to its first station line (the end when it has none).
void skip_to_station_lines(ReplayFile& f);
// The next record; nullopt at the end of the replay (the file's end, or for a backup the first
// line after its station lines). An empty record (a void NMEA fix) shows nothing.
std::optional<std::string> next_file_record(ReplayFile& f);

// A typed replay file name: upper-cased, ".HST" appended without a "." from column 2 on; a
// backup (..BK) goes to BAKS, an NMEA text (..DOS) to the root, the rest to HSTS.
struct ReplayChoice {
    std::string path;
    ReplayKind kind = ReplayKind::TrackHistory;
};
ReplayChoice replay_file_choice(const std::string& answer);

}  // namespace qeva
