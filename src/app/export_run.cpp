/*
 * Builds one export, GPX from the track files or KML from the backup file, on a FakeMachine set
 * over the data directory. The configuration is read first, because the GPX times depend on the
 * zulu and time zone settings. The whole text is made in memory before the single write at the
 * end, so a source that can't be read leaves an older output file as it was.
 */
#include "app/export_run.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "core/config_file.h"
#include "core/station.h"
#include "platform/data_set.h"
#include "platform/fake_machine.h"
#include "storage/backup_file.h"
#include "storage/exports.h"
#include "util/errors.h"

namespace qeva {

namespace {

namespace fs = std::filesystem;

// The station's settings from its configuration file; the defaults when there is none.
void read_settings(Station& st, Platform& pf, const Options& o) {
    initialise_settings(st, pf, o.switches);
    try {
        // Reading throws before anything is applied when the file can't be read, so the values
        // from initialise_settings stand.
        apply_config_lines(st, pf.files.read_lines(st.settings.config_name));
    } catch (const QevaError&) {
    }
}

}  // namespace

int run_export(const Options& o) {
    const fs::path dir = o.dir.empty() ? default_data_dir() : fs::path(o.dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "qeva: no data directory " << dir.string() << "\n";
        return 1;
    }
    // The file is named as the shell sees it, not inside the data directory.
    const bool gpx = !o.export_gpx.empty();
    // With both options set GPX wins, and the KML path is not looked at.
    const std::string out = fs::absolute(gpx ? o.export_gpx : o.export_kml).string();
    const std::string creator = version_text();
    try {
        FakeMachine machine(dir);
        Platform& pf = machine.pf;
        auto st = std::make_unique<Station>();
        read_settings(*st, pf, o);
        ExportCount n;
        std::string text;
        if (gpx) {
            // One flag goes to both the track reader and the record clock, so the two agree on
            // whether times are zulu.
            const bool zulu = st->settings.pc_zulu != 0;
            text = gpx_text(read_track_files(pf.files, zulu), o.call,
                            RecordClock{st->settings.time_zone, zulu}, creator, &n);
        } else {
            const std::string bytes = pf.files.read_all("BAKS\\BACKUP.BK");
            // An empty answer means the backup can be read. The check comes before read_backup, so
            // refused bytes don't reach the station tables.
            if (std::string why = backup_refusal(bytes); !why.empty()) {
                std::cerr << "qeva: BAKS/BACKUP.BK not read: " << why << "\n";
                return 1;
            }
            read_backup(*st, split_lines(bytes));
            std::vector<std::string> records;
            const StationTables& t = st->tables;
            // The count is the index of the last entry, not a number of entries: a count of 2
            // gives records 0, 1 and 2.
            for (int i = 0; i <= static_cast<int>(t.count); ++i) records.push_back(t.stations[i]);
            text = kml_text(records, creator, &n);
        }
        pf.files.write_all(out, text);
        if (gpx)
            std::cout << out << ": " << n.items << " tracks, " << n.points << " points\n";
        else
            std::cout << out << ": " << n.items << " stations\n";
        return 0;
    } catch (const QevaError& e) {
        std::cerr << "qeva: " << out << " not written: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace qeva
