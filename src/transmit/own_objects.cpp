/*
 * Changes who answers for a station-table entry by rewriting column 18 of its record, and makes
 * the entry due when the change has to go out. Nothing is sent here: the object pass of the
 * transmit cycle reads the mark and the send time later.
 */
#include "transmit/own_objects.h"

#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr float kRestartInterval = 8;

bool valid_entry(const Station& st, int i) {
    // Entry 0 is the own station, so it is refused along with entries past the count.
    return i >= 1 && i < kStationSlots && i <= static_cast<int>(st.tables.count);
}

void due_now(Station& st, Platform& pf, int i) {
    st.tables.resend_interval[i] = kRestartInterval;
    st.tables.next_send[i] = static_cast<float>(pf.clock.now());
}

void set_mark(Station& st, int i, const char* mark) {
    std::string& rec = st.tables.stations[i];
    // Padding first gives a short record a column 18 to overwrite.
    rec = pad(rec, kStationRecord);
    set_mid(rec, 18, 1, mark);
}

}  // namespace

bool kill_object(Station& st, Platform& pf, int i) {
    if (!valid_entry(st, i) || at(st.tables.stations[i], 18) != '+') return false;
    set_mark(st, i, "_");
    due_now(st, pf, i);
    return true;
}

bool quit_uplink(Station& st, int i) {
    if (!valid_entry(st, i)) return false;
    // A killed own object stops too: it stays killed, but this station no longer sends it.
    const char mark = at(st.tables.stations[i], 18);
    if (mark == '+') set_mark(st, i, "*");
    else if (mark == '_') set_mark(st, i, "-");
    else return false;
    return true;
}

bool uplink_object(Station& st, Platform& pf, int i) {
    if (!valid_entry(st, i)) return false;
    set_mark(st, i, "+");
    // With uplinks off the entry still becomes an own object, but its send time stays as it was.
    if (st.settings.uplinks) due_now(st, pf, i);
    return true;
}

}  // namespace qeva
