// The map side: view, map list, the four map slots, cursor, plotting switches.
#pragma once
#include <string>

namespace qeva {

struct MapState {
    // The view: centre latitude and longitude (west positive) and range in miles.
    float centre_lat = 0, centre_lon = 0, range = 8192;
};

}  // namespace qeva
