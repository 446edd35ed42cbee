// Course and distance to degrees: the offset of a point a distance away along a bearing, as
// used by dead reckoning, PHG circle centres and DF lines.
#pragma once

namespace qeva {

struct DegreeOffset {
    double north = 0;  // degrees of latitude
    double west = 0;   // degrees of longitude, west positive as everywhere in the program
};

// A point `distance` (nautical) miles away at `bearing` degrees true lies sin(90 - b) * d / 60
// degrees north and cos(90 - b) * d / (60 * cos(centre latitude)) degrees east.
DegreeOffset course_distance_offset(double bearing, double distance, double centre_lat);

}  // namespace qeva
