#include "storage/track_history.h"

#include <algorithm>

#include "core/prompt.h"
#include "core/station.h"
#include "storage/track_history.h"
#include "platform/platform.h"
#include "storage/log_files.h"
#include "util/text.h"

namespace qeva {

namespace {
constexpr int kLastLive = 78;
constexpr int kTrackLast = kTrackSlots - 1;
}  // namespace

std::string track_history_name(const std::string& receipt_time) {
    return "TK" + left(receipt_time, 6) + ".HST";
}

bool write_track_history(Station& st, Platform& pf, bool force) {
    StationTables& t = st.tables;
    const int count = std::clamp(static_cast<int>(t.track_count), 0, kTrackLast);
    if (count < 1) return true;
    if (st.settings.logging || force) {
        const std::string name = track_history_name(t.receipt_time);
        pf.screen.print(" | TRACK-HISTORY=" + name, st.settings.fg_colour);
        // The records go straight into one text, room for all of them taken at once. A CR or
        // LF inside a record becomes a blank, so that each record stays one line of the file.
        std::string text;
        text.reserve(static_cast<size_t>(count) * (kStationRecord + 2));
        for (int i = 1; i <= count; ++i) {
            const size_t at = text.size();
            const std::string_view line = rtrim_view(t.track[i]);
            text.append(line.data(), line.size());
            std::replace_if(text.begin() + at, text.end(),
                            [](char c) { return c == '\r' || c == '\n'; }, ' ');
            while (text.size() > at && text.back() == ' ') text.pop_back();
            text += "\r\n";
        }
        // A failed write keeps the points for the next try.
        if (!write_log_text(st, pf, "HSTS\\" + name, text)) return false;
    }
    // The next file begins with where every station is now.
    const int stations = std::clamp(static_cast<int>(t.count), 0, kLastLive);
    for (int i = 1; i <= stations; ++i) t.track[i] = t.stations[i];
    t.track_count = static_cast<float>(stations);
    beep(st, pf);
    return true;
}

// Store calls this before appending to a buffer at its flush mark. When the history cannot be
// written the buffer stays full and Store drops the new point.
void flush_track_buffer(Station& st, Platform& pf) { write_track_history(st, pf, false); }

}  // namespace qeva
