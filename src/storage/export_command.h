// FILE Export: the track history (the HSTS files and the track buffer) as TRACKS.GPX, or the
// station table as STATIONS.KML, in the data directory.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void export_command(Station& st, Platform& pf);

}  // namespace qeva
