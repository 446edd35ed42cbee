// The map list drawn on the map: small crosses at maps of about the view's size, and in the
// borders or hierarchy display the coverage boxes and names of the maps above a threshold.
#pragma once

namespace qeva {

struct Station;
struct Platform;
struct Projection;

// Colour of a coverage box by the map's range.
int border_colour(float range);
void draw_map_borders(Station& st, Platform& pf, const Projection& p);

}  // namespace qeva
