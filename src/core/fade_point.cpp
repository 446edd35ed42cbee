/*
 * Steps the pass and point counters in the UI state and builds a fade point's record from them,
 * the own stamp and the cursor position. The station is added under the record's first 10
 * characters, which are exactly the name.
 */
#include "core/fade_point.h"

#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

std::string fade_point_name(const std::string& own_call, int pass, int point) {
    const std::string call = rtrim(left(own_call, 9));
    // "QQ1AB-7" has its dash at 6, so characters 3 to 5 give "1AB", as "QQ1AB" does through its
    // last three.
    const int dash = instr(call, "-");
    // The three characters before the SSID, or the last three when the call has none.
    const std::string base = dash >= 5 && dash <= 7 ? mid(call, dash - 3, 3) : right(call, 3);
    return "(" + base + ")" + std::string(1, static_cast<char>(65 + pass)) +
           std::string(1, static_cast<char>('0' + point)) + "   ";
}

std::string mark_fade_point(Station& st, Platform& pf) {
    UiState& ui = st.ui;
    const std::string answer = ucase(ask(st, pf, "New pass configuration (Y/N)?  (N)"));
    clear_input_prompt(st, pf);
    if (left(answer, 1) == "Y") {
        ui.fade_pass += 1;
        if (ui.fade_pass > 26) ui.fade_pass = 1;
        // The step below then makes the new pass's first point 1.
        ui.fade_point = 0;
    }
    ui.fade_point += 1;
    if (ui.fade_point > 9) ui.fade_point = 0;

    StationTables& t = st.tables;
    const std::string name = fade_point_name(t.stations[0], ui.fade_pass, ui.fade_point);
    const std::string record =
        pad(name + t.receipt_time + "+" + mid(t.own_stamp, 2) + st.maps.cursor_text + "o" +
                "Fade point",
            kStationRecord);
    add_station(st, left(record, 10));
    return record;
}

}  // namespace qeva
