#include "decode/mail_list_test.h"

#include <algorithm>

#include "core/station.h"
#include "util/text.h"

namespace qeva {

// Mail-list lines look like "  123  1.2K QQ5XYZ     QQ1AB  21-Dec 1234Z Subject" with the
// date's "-" in column 37 and blanks in columns 23-24.
bool mail_list_line_test(Station& st, Platform&, const std::string& text) {
    if (st.settings.dx_cluster == 0) return false;
    if (at(text, 37) != '-' || mid(text, 23, 2) != "  ") return false;
    const std::string line = pad(text, kPathText);
    DxState& dx = st.dx;
    auto& paths = st.tables.paths;
    const int capacity = kHeardSlots - 1;
    dx.mail_count = std::clamp(dx.mail_count, 0, capacity - 1);
    for (int i = 1; i <= dx.mail_count; ++i)
        if (paths[i] == line) return true;
    ++dx.mail_count;
    if (dx.mail_count >= capacity) {
        dx.mail_count = capacity - 1;
        for (int i = 1; i < dx.mail_count; ++i) paths[i] = paths[i + 1];
    }
    paths[dx.mail_count] = line;
    return true;
}

}  // namespace qeva
