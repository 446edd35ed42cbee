// The street-map export file STREETS.GPS.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Writes the street-map export file.
void export_streets(Station& st, Platform& pf);

}  // namespace qeva
