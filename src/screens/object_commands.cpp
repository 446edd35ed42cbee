/*
 * Creates, kills and stores the operator's own objects. Adding runs as one dialogue: cursor text,
 * position entry, name, new record, report editor, then the table slot, the store and an immediate
 * send time. The slot is set as the current index before storing, because the store works at that
 * index.
 */
#include "screens/object_commands.h"

#include "core/prompt.h"
#include "core/station.h"
#include "core/station_ops.h"
#include "maps/map_draw.h"
#include "platform/platform.h"
#include "screens/hooked_station.h"
#include "screens/position_entry.h"
#include "screens/report_editor.h"
#include "screens/store_report.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kNameLength = 9;

// The next send time becomes the present moment, so the entry is due at once, and the given
// interval is kept for the repeats.
void send_soon(Station& st, Platform& pf, int i, float interval) {
    st.tables.resend_interval[i] = interval;
    st.tables.next_send[i] = static_cast<float>(pf.clock.now());
}

}  // namespace

std::string new_object_record(const Station& st, const std::string& name,
                              const std::string& position) {
    const StationTables& t = st.tables;
    // Later edits go by column, so the pieces must fit exactly: with a seven-character receipt
    // time the "+" lands in column 18, the stamp in 19-25, the position in 26-43 and the "/" in
    // 44.
    std::string rec = pad_concat(kStationRecord, {pad(left(name, kNameLength), 10), t.receipt_time,
                                                  "+", right(t.own_stamp, 7), position, "/object"});
    return rec;
}

namespace {

void add_object(Station& st, Platform& pf) {
    std::string position = st.maps.cursor_text;
    if (!position_entry(st, pf, position)) return;
    const std::string name = trim(ask(st, pf, "Enter callsign or object name to add"));
    clear_input_prompt(st, pf);
    if (name.empty()) return;
    std::string rec = new_object_record(st, name, position);
    if (report_editor(st, pf, rec) != "Y") return;
    // A name already in the table is that entry, moved; a second entry under the same key
    // could never be found again.
    const std::string key = left(rec, 10);
    int i = find_station(st, key);
    if (i < 0) i = add_station(st, key);
    st.tables.current = static_cast<float>(i);
    operator_store(st, pf, rec);
    send_soon(st, pf, i, 5);
}

}  // namespace

void add_object_at_cursor(Station& st, Platform& pf) {
    run_dialogue(st, pf, [&] { add_object(st, pf); });
}

void kill_hooked_object(Station& st, Platform& pf) {
    const int i = static_cast<int>(st.tables.hooked);
    st.tables.current = st.tables.hooked;
    kill_object(st, pf, i);
    redraw_map(st, pf);
}

void operator_store(Station& st, Platform& pf, const std::string& record) {
    const int mode = st.mode;
    // Mode 0 holds just for this call; the operator's mode is put back straight afterwards.
    st.mode = 0;
    store(st, pf, record);
    st.mode = mode;
}

}  // namespace qeva
