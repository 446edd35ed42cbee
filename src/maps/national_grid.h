// The Ordnance Survey National Grid reference of a position over Great Britain: transverse
// Mercator on the Airy 1830 ellipsoid, the position used as given (no datum shift).
// Example: 51.5 N, 0.125 W reads "TQ 299 803" (the 100 m square the point lies in).
#pragma once
#include <string>

namespace qeva {

struct GridRef {
    bool ok = false;       // inside the area and not south or west of the false origin
    double easting = 0;    // metres
    double northing = 0;
    std::string text;      // "TQ 299 803"
};

// Longitude positive west. Outside 49-60 N, 2 E-8 W nothing is computed.
GridRef national_grid_reference(double lat, double lon);

}  // namespace qeva
