#include "core/beacon_log_append.h"

#include <algorithm>

#include "core/station.h"
#include "util/text.h"

namespace qeva {

void append_beacon_log(Station& st, const std::string& record) {
    auto& t = st.tables;
    int count = static_cast<int>(t.beacon_log_count) + 1;
    if (count >= 80) {
        if (t.beacon_log_marker.empty() || t.beacon_log[1] == t.beacon_log_marker ||
            t.beacon_log[2] == t.beacon_log_marker) {
            t.beacon_log_flush = true;
        }
        count = 79;
        // Records 2-79 move down to 1-78; the oldest goes to 79, where the new one is written.
        t.beacon_log.rotate_down();
    }
    if (count < 1) count = 1;
    t.beacon_log_count = static_cast<float>(count);
    // Assigned from a view, so the slot keeps and reuses its own buffer.
    t.beacon_log[count].assign(left_view(record, kBeaconLogRecord));
}

}  // namespace qeva
