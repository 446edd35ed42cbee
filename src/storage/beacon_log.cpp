/*
 * Puts the buffered beacon records, one per line, into a log file named after the receipt time. An
 * empty buffer, or logging switched off without force, counts as success, since no write has
 * failed.
 */
#include "storage/beacon_log.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "storage/log_files.h"
#include "util/text.h"

namespace qeva {

namespace {
constexpr int kLastBeaconLog = kBeaconLogSlots - 2;  // 79
}  // namespace

std::string beacon_log_name(const Station& st) {
    return std::string(st.settings.dx_cluster != 0 ? "DX" : "BL") +
           left(st.tables.receipt_time, 6) + ".LOG";
}

bool write_beacon_log(Station& st, Platform& pf, bool force) {
    StationTables& t = st.tables;
    // The table keeps its count as a float, so it is truncated and held to 0..79 before it indexes
    // the buffer. Records start at slot 1.
    const int count = std::clamp(static_cast<int>(t.beacon_log_count), 0, kLastBeaconLog);
    if (count < 1) return true;
    bool written = true;
    if (st.settings.logging || force) {
        const std::string name = beacon_log_name(st);
        pf.screen.print(" | BEACON-LOG=" + name, st.settings.fg_colour);
        std::vector<std::string> lines;
        lines.reserve(count);
        for (int i = 1; i <= count; ++i) lines.push_back(rtrim(one_line(t.beacon_log[i])));
        written = write_log_file(st, pf, "LOGS\\" + name, lines);
        // The marker moves only when the records really are in a file, so a failed write asks
        // again at the next rollover.
        if (written) t.beacon_log_marker = count >= 2 ? t.beacon_log[count - 1] : std::string();
    }
    // Reached with logging off too: a buffer that holds a record beeps whether or not it was
    // written.
    beep(st, pf);
    return written;
}

void flush_beacon_log(Station& st, Platform& pf) { write_beacon_log(st, pf, false); }

}  // namespace qeva
