#include "tnc/heard_bookkeeping.h"

#include "core/station.h"
#include "core/station_ops.h"
#include "util/text.h"

namespace qeva {

void heard_bookkeeping(Station& st, const std::string& call_key, const std::string& line,
                       int colon, int src_end) {
    auto& t = st.tables;
    int h = find_heard(st, call_key);
    if (h < 0 && at(line, colon + 10) == '_') return;  // a kill from a station never heard
    if (h < 0) h = add_heard(st, call_key);
    if (h < 0 || h >= kHeardSlots) return;

    if (st.settings.dx_cluster == 0) {
        std::string& path = t.paths[h];
        path = pad(path, kPathText);
        set_mid(path, 2, left(line, colon) + space(30));
        // Heard directly: no digipeater in the header has marked the frame as repeated.
        std::string after_source = mid(line, src_end + 1, colon - src_end);
        if (instr(after_source, "*") == 0) set_mid(path, 1, "*");
    }
    if (h > 0) count_packet(st, h);
}

}  // namespace qeva
