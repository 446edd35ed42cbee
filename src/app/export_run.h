// qeva --export-gpx / --export-kml: the exports of the FILE menu for scripts, from a data
// directory without running the station.
#pragma once
#include "app/options.h"

namespace qeva {

// Writes the export the options ask for; 0 when it was written, 1 with a message on standard
// error when not.
int run_export(const Options& o);

}  // namespace qeva
