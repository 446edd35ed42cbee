#include "core/bulletin_list.h"

#include <algorithm>
#include <utility>

#include "core/station.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kHeader = 12;
constexpr int kLongCall = 6;  // calls longer than this get the "B" in their header

}  // namespace

std::string bulletin_line(const std::string& line, int colon, const std::string& sender,
                          const std::string& addressee) {
    const std::string call = rtrim(sender);
    const std::string header =
        pad(call + ">" + (length(call) > kLongCall ? "B" : " ") +
                right(addressee, std::max(0, 10 - length(call))),
            kHeader);
    std::string field = mid(line, colon + 10);
    const int brace = instr(field, "{");
    if (brace > 0) field = left(field, brace - 1);
    return pad(header + field, kBulletinLine);
}

bool store_bulletin(Station& st, const std::string& line, int colon, const std::string& sender,
                    const std::string& addressee) {
    MessagesState& m = st.messages;
    const std::string scratch = bulletin_line(line, colon, sender, addressee);
    const int count = std::min(m.bulletin_count, kBulletinSlots);
    int at_pos = 1;
    bool replace = false;
    for (int i = 1; i <= count; ++i) {
        const std::string& b = m.bulletins[i];
        if (b == scratch) return false;
        if (scratch > b) at_pos = i + 1;
        if (left_view(b, kHeader) == left_view(scratch, kHeader)) {
            replace = true;
            at_pos = i;
            break;
        }
    }
    if (!replace) {
        // Past the end of a full list there is no line to put it in.
        if (at_pos > kBulletinSlots) return false;
        m.bulletin_count = std::min(count + 1, kBulletinSlots);
        // Moved down, not copied: the slot at at_pos gets the new line below.
        for (int j = m.bulletin_count; j > at_pos; --j) m.bulletins[j] = std::move(m.bulletins[j - 1]);
    }
    m.bulletins[at_pos] = scratch;
    st.ui.new_bulletin = true;
    return true;
}

}  // namespace qeva
