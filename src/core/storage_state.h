// Backup, track and log bookkeeping: the remembered frequency file, the load mode and the
// replay state.
#pragma once
#include <string>

namespace qeva {

enum class ReplayKind { TrackHistory = 0, Backup = -1, Nmea = 13 };

struct ReplayState {
    bool from_memory = true;
    ReplayKind kind = ReplayKind::TrackHistory;
    std::string filter;        // upper-case call prefix; empty shows every record
    double step_delay = 0.4;   // seconds between records
    bool paused = false;
    bool running = false;
    int index = 0;             // into the track buffer
};

struct StorageState {
    // The last file loaded whose name starts with FREQ or HF: the next save's default name.
    std::string frequency_file;
    // "L" replaces the tables on a load; anything else appends.
    std::string load_mode = "L";
    ReplayState replay;
    // The quit's progress, so that a stop request arriving in its middle does no step twice.
    bool tnc_handed_back = false;
    bool final_save_done = false;
    // The top-row report of a refused BACKUP.BK, shown again once start-up has drawn the screen.
    std::string refused_report;
    // Why the last reported file save failed, as the platform said it ("BAKS\BACKUP.BK: path
    // not found"); "" after a save that worked.
    std::string save_failure;
};

}  // namespace qeva
