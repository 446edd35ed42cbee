#include "screens/latest_list.h"

#include "core/received_text.h"
#include "core/station.h"
#include "platform/platform.h"
#include "screens/list_screens.h"
#include "util/text.h"

namespace qeva {

// The LATEST list in short lines keeps heard entry i on row i - offset + 6; a line shown there
// is rewritten when its station sends new text. Full-length lines wrap, so they stay as drawn.
void show_heard_activity(Station& st, Platform& pf, int heard_index) {
    const ScreensState& s = st.screens;
    if (st.screen_name != "LSL" || s.latest_full) return;
    if (heard_index < s.heard_offset || heard_index > s.page_end) return;
    pf.screen.print_at(heard_index - s.heard_offset + kListFirstRow, 1,
                       shown_text(st.tnc, pad(st.tables.heard[heard_index], 80)),
                       st.settings.fg_colour);
}

}  // namespace qeva
