// Arbitrary bytes as a backup file and as a replay file. The first byte picks the load mode and
// the replay kind. A file the check accepts is read into the tables; what is then written must
// read back to the same file (the save, load, save round trip). With bit 64 of the first byte the
// bytes are received texts instead: they fill the heard, station, log, message and mail records,
// and the file written from them must be accepted and give those records back.
#include <cstddef>
#include <cstdint>
#include <algorithm>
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

// Received texts hold any byte but the line ends: pieces of the input, in turn, as records.
void received_texts(std::string bytes) {
    std::erase(bytes, '\r');
    std::erase(bytes, '\n');
    auto st = fresh_station(false);
    qeva::StationTables& t = st->tables;
    size_t at = 0;
    auto piece = [&](size_t n) {
        std::string p = bytes.substr(std::min(at, bytes.size()), n);
        at += n;
        return p;
    };
    const int n = static_cast<int>(std::min<size_t>(bytes.size() / 40 + 1, 78));
    for (int i = 1; i <= n; ++i) {
        // Each heard entry's call is its own, as the table keeps it.
        t.heard[i] = qeva::pad("QQ" + std::to_string(i) + "X " + piece(60), 120);
        t.stations[i] = qeva::pad(piece(80), 80);
    }
    t.heard_count = t.count = static_cast<float>(n);
    t.beacon_log_count = 1;
    t.beacon_log[1] = qeva::rtrim(piece(120));
    st->messages.in_count = 1;
    st->messages.incoming[1] = piece(200);
    st->messages.mail[1] = qeva::pad("m" + piece(79), 80);
    std::string text;
    for (const std::string& l : qeva::backup_lines(*st)) text += l + "\r\n";
    if (!qeva::backup_refusal(text).empty()) std::abort();
    auto back = fresh_station(false);
    if (qeva::read_backup(*back, qeva::split_lines(text)) != 0) std::abort();
    const qeva::StationTables& b = back->tables;
    if (b.heard_count != t.heard_count || b.count != t.count) std::abort();
    for (int i = 1; i <= n; ++i) {
        std::string rec = t.stations[i];
        if (rec[17] == '+') rec[17] = '*';
        if (rec[17] == '_') rec[17] = '-';
        if (b.heard[i] != t.heard[i] || b.stations[i] != rec) std::abort();
    }
    if (b.beacon_log[1] != t.beacon_log[1]) std::abort();
    if (back->messages.incoming[1] != st->messages.incoming[1]) std::abort();
    if (back->messages.mail[1] != st->messages.mail[1]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode & 64) {
        received_texts(bytes);
        return 0;
    }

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
