// The operations on the station and heard tables: find, add, delete, store, count, and the
// shared time texts and hour slots.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;
struct StationTables;

// Sets the current station index to the first slot 0..count whose columns 1-10 equal key, or -1.
int find_station(Station& st, std::string_view key);
int find_heard(Station& st, std::string_view key);
// Appends a new entry (dropping entry 1 when full) and makes it current; returns its index.
int add_station(Station& st, std::string_view key);
int add_heard(Station& st, std::string_view key, bool dx_cluster_user = false);
// Removes entry i; refuses an own object ("+") unless protect is false. Returns false if refused.
bool delete_station(Station& st, Platform& pf, int i, bool protect = true);
// Store: applies the record to the current station index (reject rule, movement and range tests,
// protection, track point, redraw).
void store(Station& st, Platform& pf, const std::string& record);
void count_packet(Station& st, int heard_index);
// The range filter of Store: the record's position lies beyond the range limit from the centre.
bool outside_range(const Station& st, const std::string& rec);
// Rebuilds the receipt-time text, own time stamp and current hour from the clock.
void rebuild_time_texts(Station& st, Platform& pf);
// Advances the hour slots when the hour of day differs from the current slot's label, and
// from slot 0 (no hour yet) always.
void advance_hour_slots(Station& st);
// The current hour slot stands for the current hour.
bool hour_slot_current(const StationTables& t);

}  // namespace qeva
