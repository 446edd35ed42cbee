// The map's polylines: projected point by point, coloured and switched by feature code, dashed
// for code 8; a key waiting at a polyline's start stops the drawing.
#pragma once

namespace qeva {

struct Station;
struct Platform;
struct MapSlot;
struct Projection;

// Whether a polyline of feature code c is drawn with the current switches.
bool feature_visible(const Station& st, int code);
// The colour a polyline of feature code c is drawn in (dimmed by Dim or the borders display).
int feature_colour(const Station& st, int code);

// Draws the slot's polylines; returns false when a waiting key stopped the drawing.
bool draw_map_vectors(Station& st, Platform& pf, const MapSlot& slot, const Projection& p);

}  // namespace qeva
