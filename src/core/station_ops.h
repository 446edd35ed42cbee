// The operations on the station and heard tables: find, add, delete, store, count, and the
// shared time texts and hour slots.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/station_table.h"
#include "util/text.h"

namespace qeva {

struct Station;
struct Platform;
struct Settings;
struct MapState;
struct StationTables;

// Sets the current station index to the first slot 0..count whose columns 1-10 equal key, or -1.
int find_station(Station& st, std::string_view key);
int find_heard(Station& st, std::string_view key);
// Appends a new entry (dropping entry 1 when full) and makes it current; returns its index.
int add_station(Station& st, std::string_view key);
int add_heard(Station& st, std::string_view key, bool dx_cluster_user = false);
// Removes entry i; refuses an own object ("+") unless protect is false. Returns false if refused.
bool delete_station(Station& st, Platform& pf, int i, bool protect = true);
// The store rules on the tables alone, for a full-width record. check_store gives the entry the
// record goes over (the current station index), or -1 when it is refused: no current entry, a
// "%" or "&" in columns 18-43, or outside the range limit around the map centre; `moved` says
// whether it moved far enough for a track point. A moved alarm station raises the alarm flag,
// refused or not.
struct StoreCheck {
    int index = -1;
    bool moved = false;
};
StoreCheck check_store(StationTables& t, const Settings& s, const MapState& m, const std::string& rec);
// Writes rec over entry i, except over an own object ("+" or "_") while objects are protected.
// (These three run on every store, inline.)
inline void write_store(StationTables& t, bool protect_objects, int i, const std::string& rec) {
    const char mark = at(std::as_const(t).stations[i], 18);
    const bool protected_object = protect_objects && (mark == '+' || mark == '_');
    if (!protected_object) t.stations[i] = rec;
}
// A full track buffer is written out before it takes another point; append_track drops the
// point while it stays full (a history that could not be written keeps its points).
constexpr int kTrackFlushAt = 198;  // upper index of the track buffer minus 1
inline bool track_buffer_full(const StationTables& t) { return t.track_count >= kTrackFlushAt; }
inline void append_track(StationTables& t, const std::string& rec) {
    if (track_buffer_full(t)) return;
    const int next = std::clamp(static_cast<int>(t.track_count), 0, kTrackFlushAt - 1) + 1;
    t.track[next] = rec;
    t.track_count = static_cast<float>(next);
}
void count_packet(Station& st, int heard_index);
// The range filter of Store: the record's position lies beyond the range limit from the centre.
bool outside_range(const Settings& s, const MapState& m, const std::string& rec);
// Rebuilds the receipt-time text, own time stamp and current hour from the clock.
void rebuild_time_texts(Station& st, Platform& pf);
// Advances the hour slots when the hour of day differs from the current slot's label, and
// from slot 0 (no hour yet) always.
void advance_hour_slots(Station& st);
// The current hour slot stands for the current hour.
bool hour_slot_current(const StationTables& t);

}  // namespace qeva
