// Writing and reading a full backup: 78 stations, 78 heard entries over 23 hour slots, 79 beacon
// log records and 23 mail lines. The goal is well under 1 ms for the text (write, check, read);
// the file variant adds the atomic replace on the temp folder (fsync included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/station.h"
#include "platform/fake_serial_port.h"
#include "platform/platform.h"
#include "platform/virtual_clock.h"
#include "storage/backup_file.h"
#include "util/text.h"

namespace {

using namespace qeva;

// Slot 0 of each table is the own station, so the other stations and the hourly counts for them
// run from index 1 with the same index in every table.
std::unique_ptr<Station> full_station() {
    auto st = std::make_unique<Station>();
    StationTables& t = st->tables;
    t.stations[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own station", 80);
    t.heard[0] = pad("QQ0OWN-9  211200 @211200/3900.00N/07630.00W-own beacon text", 120);
    for (int i = 1; i <= 78; ++i) {
        // Padding to ten characters keeps the time in the same column for one-digit and two-digit
        // numbers, so QB1XYZ and QB78XYZ are both followed by 211400 at offset 10.
        const std::string call = pad("QB" + std::to_string(i) + "XYZ", 10);
        t.stations[i] = pad(call + "211400 @211400z3915.00N/07630.00W>090/010 comment " +
                                std::to_string(i),
                            80);
        t.heard[i] = pad(call + "211400 @211400z3915.00N/07630.00W>090/010 a longer beacon "
                                "text as heard on the channel " + std::to_string(i),
                         120);
        // The remainder keeps every count within 0 to 98, for example 78 * 23 = 1794 gives 12.
        for (int h = 1; h <= 23; ++h) t.hourly[h][i] = static_cast<int16_t>((i * h) % 99);
    }
    for (int h = 1; h <= 23; ++h) t.hourly[h][0] = static_cast<int16_t>(h);
    // The rows are assigned directly, so the counts have to be set by hand to match; they leave
    // out the own entry at index 0.
    t.count = t.heard_count = 78;
    t.hour_slot = 23;
    for (int i = 1; i <= 79; ++i)
        t.beacon_log[i] = "QB1XYZ    211400 >status text number " + std::to_string(i);
    t.beacon_log_count = 79;
    for (int i = 1; i <= 23; ++i)
        st->messages.mail[i] = pad("QB1XYZ>QB2XYZ:mail between others " + std::to_string(i), 80);
    st->messages.mail_newest = 23;
    st->maps.centre_lat = 39.25f;
    st->maps.centre_lon = 76.5f;
    st->maps.range = 64;
    return st;
}

// Every line gets its CR LF, the last one included, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

void BM_WriteAndReadFullBackup(benchmark::State& state) {
    auto st = full_station();
    // The target starts out full too, so even the first pass reads over occupied tables.
    auto loaded = full_station();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = joined(backup_lines(*st));
        if (!backup_refusal(text).empty()) state.SkipWithError("refused");
        // Set before every read, so that each pass starts in the same mode whatever the previous
        // one left behind.
        loaded->storage.load_mode = "L";
        read_backup(*loaded, split_lines(text));
        bytes = text.size();
        benchmark::DoNotOptimize(loaded->tables.count);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteAndReadFullBackup)->Unit(benchmark::kMicrosecond);

void BM_SaveAndLoadFullBackupFile(benchmark::State& state) {
    auto st = full_station();
    auto loaded = full_station();
    const auto dir = std::filesystem::temp_directory_path() / "qeva-backup-bench";
    std::filesystem::create_directories(dir);
    Files files(dir);
    for (auto _ : state) {
        // The name stays the same, so every pass after the first replaces an existing file.
        files.write_all("BENCH.BK", joined(backup_lines(*st)));
        // The limit plus one byte bounds the read, yet a file over the limit would still come back
        // longer than one exactly at it.
        const std::string text = files.read_prefix("BENCH.BK", kBackupMaxBytes + 1);
        loaded->storage.load_mode = "L";
        read_backup(*loaded, split_lines(text));
        benchmark::DoNotOptimize(loaded->tables.count);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndLoadFullBackupFile)->Unit(benchmark::kMicrosecond);

}  // namespace
