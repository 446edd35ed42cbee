#include "core/station_ops.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kLastLive = 78;       // the highest slot a live entry may use
constexpr int kLastHourSlot = 23;
constexpr int16_t kCountCeiling = 99;
constexpr float kNoRangeLimit = 8192;

// The key as the ten columns a record starts with: the call cut or blank-padded to 10.
// Column 10 of a record is always blank, so a key with something there matches no record.
struct KeyColumns {
    std::array<char, 10> text;
    bool usable;
};

KeyColumns key_columns(std::string_view key) {
    KeyColumns k;
    k.text.fill(' ');
    const std::string_view call = left_view(key, 10);
    std::copy(call.begin(), call.end(), k.text.begin());
    k.usable = at(key, 10) == ' ' || length(key) < 10;
    return k;
}

// A record matches when its columns 1-10 equal the key. The tables are searched for nearly
// every line, so the ten columns are compared in place as one fixed-size block.
bool key_matches(const std::string& record, const std::array<char, 10>& key) {
    const std::string_view head = left_view(record, 10);
    return length(head) == 10 && std::memcmp(head.data(), key.data(), 10) == 0;
}

// Moves entries first+1..last down one slot without copying their texts; the old entry first
// ends up in slot last, to be overwritten by the caller. Dropping the oldest of a full table
// turns the ring instead of moving every entry.
template <typename Ring>
void shift_down(Ring& ring, int first, int last) {
    for (int p = first; p < last; ++p) std::swap(ring[p], ring[p + 1]);
}

int clamp_index(float v, int hi) {
    return std::clamp(static_cast<int>(v), 0, hi);
}

// Closes the gap at entry i (1..count) and keeps the special indices on their stations.
void remove_entry(StationTables& t, int i) {
    const int count = clamp_index(t.count, kStationSlots - 1);
    if (i < 1 || i > count) return;
    ++t.adds;
    if (i == 1 && count == kStationSlots - 1) {
        t.stations.rotate_down();
        t.resend_interval.rotate_down();
        t.next_send.rotate_down();
        t.mark.rotate_down();
    } else {
        shift_down(t.stations, i, count);
        shift_down(t.resend_interval, i, count);
        shift_down(t.next_send, i, count);
        shift_down(t.mark, i, count);
    }
    // The slot behind the last entry is no longer live.
    t.stations[count].assign(kStationRecord, ' ');
    t.resend_interval[count] = 0;
    t.next_send[count] = 0;
    t.mark[count] = 0;
    t.count = static_cast<float>(count - 1);

    auto fix = [i](float& index) {
        if (index == i)
            index = -1;
        else if (index > i)
            index -= 1;
    };
    fix(t.alarm);
    fix(t.tracked);
    // The pending own position would otherwise name whichever station slid into the slot.
    fix(t.pending_own);
    if (t.pending_own == 0) t.pending_own = -1;
    t.hooked = -1;
}

// Latitude or longitude text ("DDMM.mmN", "DDDMM.mmW") to signed degrees, north and west
// positive as everywhere in the program.
double text_degrees(const std::string& record, int col, int degree_digits) {
    const double deg = val(mid_view(record, col, degree_digits));
    const double min = val(mid_view(record, col + degree_digits, 5));
    const char hemi = at(record, col + degree_digits + 5);
    const double d = deg + min / 60;
    return (hemi == 'S' || hemi == 'E') ? -d : d;
}

// More than the threshold apart; the positions are hundredths of minutes, so the margin keeps
// binary rounding from deciding the exact threshold.
bool differs(std::string_view a, std::string_view b, double threshold) {
    if (a == b) return false;  // a station beaconing from where it was: nothing to read
    return std::fabs(val(a) - val(b)) > threshold + 1e-6;
}

bool has_moved(const Settings& s, const std::string& rec, const std::string& old) {
    const char symbol = at(rec, 44);
    if (s.fine_filter && (symbol == '_' || symbol == 'W' || symbol == '\\')) return true;
    const double threshold = s.fine_filter ? 0.005 : 0.04;
    if (differs(mid_view(rec, 26, 7), mid_view(old, 26, 7), threshold)) return true;
    if (differs(mid_view(rec, 35, 8), mid_view(old, 35, 8), threshold)) return true;
    return rtrim_view(mid_view(rec, 52)) != rtrim_view(mid_view(old, 52));
}


// The entry that leaves when the table is full: the oldest after the own station, passing over
// own objects and the tracked and alarm stations (a busy feed would push them out in minutes);
// when every entry is one of those, the oldest goes anyway.
int oldest_removable(const StationTables& t) {
    for (int i = 1; i <= kLastLive; ++i) {
        const char mark = at(t.stations[i], 18);
        if (mark == '+' || mark == '_' || i == t.tracked || i == t.alarm) continue;
        return i;
    }
    return 1;
}

}  // namespace

int find_station(Station& st, std::string_view key) {
    StationTables& t = st.tables;
    const KeyColumns k = key_columns(key);
    const int count = k.usable ? clamp_index(t.count, kStationSlots - 1) : -1;
    const auto match = [key = k.text](const std::string& rec) { return key_matches(rec, key); };
    const int i = t.stations.find_first_coded(count, KeyColumnsCoder::code_of_key(k.text.data()), match);
    // Debug builds check the noted codes against asking every slot, on every search.
    assert(i == t.stations.find_first(count, match));
    t.current = static_cast<float>(i);
    return i;
}

int find_heard(Station& st, std::string_view key) {
    StationTables& t = st.tables;
    const KeyColumns k = key_columns(key);
    const int count = k.usable ? clamp_index(t.heard_count, kHeardSlots - 1) : -1;
    const auto match = [key = k.text](const std::string& rec) { return key_matches(rec, key); };
    const int i = t.heard.find_first_coded(count, KeyColumnsCoder::code_of_key(k.text.data()), match);
    assert(i == t.heard.find_first(count, match));
    t.heard_current = static_cast<float>(i);
    return i;
}

int add_station(Station& st, std::string_view key) {
    StationTables& t = st.tables;
    int n = clamp_index(t.count, kStationSlots - 1) + 1;
    if (n > kLastLive) {
        t.count = static_cast<float>(kLastLive + 1);
        remove_entry(t, oldest_removable(t));
        n = kLastLive;
    }
    t.count = static_cast<float>(n);
    ++t.adds;
    // Call, receipt time and an empty position, built in the slot's own text.
    std::string& rec = t.stations[n];
    rec.assign(kStationRecord, ' ');
    set_mid(rec, 1, left_view(key, 10));
    set_mid(rec, 11, t.receipt_time);
    set_mid(rec, 11 + length(t.receipt_time), "@******/0000.00N/00000.00W/000/000");
    t.next_send[n] = 0;
    t.resend_interval[n] = 8;
    t.mark[n] = 0;
    t.current = static_cast<float>(n);
    return n;
}

int add_heard(Station& st, std::string_view key, bool dx_cluster_user) {
    StationTables& t = st.tables;
    const bool dx_mode = st.settings.dx_cluster != 0;
    int n = clamp_index(t.heard_count, kHeardSlots - 1) + 1;
    if (n > kLastLive) {
        n = kLastLive;
        const int last_slot = std::clamp(t.hour_slot, 0, kHourSlots - 1);
        // Entries 2..78 move down one slot and slot 78 is overwritten below; slot 79 keeps its
        // copy of the old entry 79, as after a shift by assignment.
        t.heard.rotate_down();
        if (!dx_mode) t.paths.rotate_down();
        for (int h = 1; h <= last_slot; ++h)
            std::memmove(&t.hourly[h][1], &t.hourly[h][2], kLastLive * sizeof(int16_t));
    }
    t.heard_count = static_cast<float>(n);
    std::string& rec = t.heard[n];
    rec.assign(kHeardRecord, ' ');
    set_mid(rec, 1, left_view(key, 10));
    set_mid(rec, 11, t.receipt_time + (dx_cluster_user ? "DXcluster user" : "NEW"));
    // In the DX-cluster mode the path texts hold the cluster's mail list, not this entry's path.
    if (!dx_mode) t.paths[n].assign(kPathText, ' ');
    // A new station has heard nothing yet, whatever an earlier table left in the slot.
    // One count in each hour row: written out as plain stores, this runs for nearly every line
    // of a busy channel.
#pragma GCC unroll 32
    for (int h = 1; h < kHourSlots; ++h) t.hourly[h][n] = 0;
    t.heard_current = static_cast<float>(n);
    return n;
}

bool delete_station(Station& st, Platform& pf, int i, bool protect) {
    StationTables& t = st.tables;
    if (i < 1 || i > clamp_index(t.count, kStationSlots - 1)) return false;
    if (protect && at(t.stations[i], 18) == '+' && i != 1) {
        input_prompt(st, pf);
        pf.screen.print_at(st.loop.screen_rows - 2, 2,
                           "KILL vice DELETE your own OBJ so that it is killed from everyone "
                           "elses screen!",
                           st.settings.fg_colour);
        beep(st, pf);
        return false;
    }
    remove_entry(t, i);
    return true;
}

StoreCheck check_store(StationTables& t, const Settings& s, const MapState& m, const std::string& rec) {
    const int cur = static_cast<int>(t.current);
    if (t.current < 0 || cur >= kStationSlots) return {};
    for (const char c : mid_view(rec, 18, 26))  // columns 18-43
        if (c == '%' || c == '&') return {};

    const std::string& old = std::as_const(t).stations[cur];
    const bool moved = has_moved(s, rec, old);
    if (moved && t.alarm >= 0 && cur == static_cast<int>(t.alarm)) t.alarm_flag = true;
    if (outside_range(s, m, rec)) return {};
    return {cur, moved};
}

bool outside_range(const Settings& s, const MapState& m, const std::string& rec) {
    const float limit = s.range_limit;
    if (limit == kNoRangeLimit) return false;
    const double span = limit / 70.0;
    return std::fabs(text_degrees(rec, 26, 2) - m.centre_lat) > span ||
           std::fabs(text_degrees(rec, 35, 3) - m.centre_lon) > span;
}

void count_packet(Station& st, int heard_index) {
    StationTables& t = st.tables;
    if (heard_index < 1 || heard_index >= kHeardSlots) return;
    int16_t& c = t.hourly[std::clamp(t.hour_slot, 0, kHourSlots - 1)][heard_index];
    if (c < kCountCeiling) ++c;
}

bool hour_slot_current(const StationTables& t) {
    // Slot 0 is no hour: its label 0 must not pass for midnight, or a station started between
    // 00:00 and 01:00 would count that hour where no list and no backup ever looks.
    return t.hour_slot > 0 && t.hourly[t.hour_slot][0] == t.current_hour;
}

void advance_hour_slots(Station& st) {
    StationTables& t = st.tables;
    t.hour_slot = std::clamp(t.hour_slot, 0, kHourSlots - 2);
    if (hour_slot_current(t)) return;
    ++t.hour_slot;
    if (t.hour_slot > kLastHourSlot) {
        for (int s = 1; s <= kLastHourSlot; ++s) t.hourly[s] = t.hourly[s + 1];
        t.hour_slot = kLastHourSlot;
    }
    // The new hour starts from nothing, whatever an earlier table left in the slot.
    t.hourly[t.hour_slot].fill(0);
    t.hourly[t.hour_slot][0] = static_cast<int16_t>(t.current_hour);
}

}  // namespace qeva
