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
        path.resize(kPathText, ' ');
        // The header and 30 blanks after it, over whatever a longer earlier path left there.
        const std::string_view header = left_view(line, colon);
        set_mid(path, 2, header);
        fill_mid(path, 2 + length(header), 30, ' ');
        // Heard directly: no digipeater in the header has marked the frame as repeated.
        if (instr(mid_view(line, src_end + 1, colon - src_end), "*") == 0) set_mid(path, 1, "*");
    }
    if (h > 0) count_packet(st, h);
}

}  // namespace qeva
