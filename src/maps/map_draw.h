// Projection and drawing of the map: the redraw with its scale bar, notices, borders, cursor,
// stations and plots around the map vectors and labels.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;
struct FeatureSwitches;

// Redraws the map at the current view: chooses the map for it (select map for view), then draws.
void redraw_map(Station& st, Platform& pf);
// Draws the current slot's map at the view, without a new choice of map.
void draw_map(Station& st, Platform& pf);

// The range limits of the redraw for a map of the given points per degree.
float limit_range(float range, float points_per_degree);
// "|<-- 64 Statute Mi -->"
std::string scale_bar_text(float range);
// The letters of the switches that are off, in the order A B C H L R W, each with a blank.
std::string features_off_letters(const FeatureSwitches& fs);
// "###,###" of a whole number.
std::string thousands_text(long value);

}  // namespace qeva
