// Arbitrary bytes as a backup file and as a replay file. The first byte picks the load mode and
// the replay kind. A file the check accepts is read into the tables; what is then written must
// read back to the same file (the save, load, save round trip).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/station.h"
#include "sensors/nmea_fields.h"
#include "storage/backup_file.h"
#include "storage/replay_source.h"
#include "util/text.h"

namespace {

std::unique_ptr<qeva::Station> fresh_station(bool with_tables) {
    auto st = std::make_unique<qeva::Station>();
    st->tables.stations[0] = qeva::pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-", 80);
    st->tables.heard[0] = qeva::pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own", 120);
    if (with_tables) {
        st->tables.count = 2;
        st->tables.heard_count = 2;
        for (int i = 1; i <= 2; ++i) {
            st->tables.stations[i] = qeva::pad("QQ" + std::to_string(i) + "AB", 80);
            st->tables.heard[i] = qeva::pad("QQ" + std::to_string(i) + "AB", 120);
        }
    }
    return st;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    if (qeva::backup_refusal(bytes).empty()) {
        auto st = fresh_station(mode & 1);
        st->storage.load_mode = (mode & 2) ? "A" : "L";
        qeva::read_backup(*st, qeva::split_lines(bytes));
        const std::vector<std::string> first = qeva::backup_lines(*st);
        // What this program wrote loads back to the same tables.
        auto again = fresh_station(false);
        std::string text;
        for (const std::string& l : first) text += l + "\r\n";
        if (!qeva::backup_refusal(text).empty()) std::abort();
        qeva::read_backup(*again, qeva::split_lines(text));
        if (qeva::backup_lines(*again) != first) std::abort();
    }

    qeva::ReplayFile f;
    f.lines = qeva::split_lines(bytes);
    f.kind = (mode & 4) ? qeva::ReplayKind::Backup
                        : (mode & 8) ? qeva::ReplayKind::Nmea : qeva::ReplayKind::TrackHistory;
    f.receipt_time = "311432 ";
    f.pc_zulu = mode & 16;
    f.time_zone = (mode & 32) ? -12 : 3;
    if (f.kind == qeva::ReplayKind::Backup) qeva::skip_to_station_lines(f);
    size_t shown = 0;
    while (auto rec = qeva::next_file_record(f)) shown += rec->size();
    if (!f.lines.empty()) qeva::replay_file_choice(f.lines[0]);
    return static_cast<int>(shown & 0);
}
