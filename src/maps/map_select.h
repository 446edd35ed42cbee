// Choosing the map for a view: the hierarchy rule (the last list entry that covers the whole
// view wins, the one before it becomes the alternate) and select map for view.
#pragma once

namespace qeva {

struct Station;
struct Platform;
struct MapState;
struct MapListEntry;

// Whether the entry's coverage holds the whole view (both tests strict).
bool entry_covers(const MapListEntry& e, double lat, double lon, double range, double cos_lat);
// Sets the selected and alternate entries for the view.
void hierarchy_pass(MapState& m);
// Map screen, cosine of the centre latitude, hierarchy unless locked, find or load, redraw.
void select_map_for_view(Station& st, Platform& pf);

}  // namespace qeva
