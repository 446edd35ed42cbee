// Exports for map and GPS programs: the track history as GPX 1.1 tracks (one track per station,
// points in time order, UTC times) and the station table as a KML placemark list.
//
//   HSTS\TK211432.HST line  "QQ3CAR-9   211158 @211158/3905.20N/07636.40W>090/030/ mobile"
//   becomes                 <trkpt lat="39.086667" lon="-76.606667"><time>2026-12-21T16:58:00Z</time></trkpt>
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/calendar.h"

namespace qeva {

class Files;

// How the record times (DDHHMM of the PC clock) become UTC: the PC clock's zone in hours east
// of Greenwich, unless the PC clock keeps UTC itself.
struct RecordClock {
    float time_zone = 0;
    bool pc_zulu = false;
};

// One track history file: its lines, and when it was written by the PC clock (which gives the
// month and year the lines' days belong to).
struct TrackFile {
    std::vector<std::string> lines;
    DateTime written;
};

struct ExportCount {
    int items = 0;   // tracks or placemarks
    int points = 0;  // track points
};

// The GPX text of the files' records, of one call (columns 1-9, without regard to case) or of
// all when call is empty. Records without a readable position or time are left out.
std::string gpx_text(const std::vector<TrackFile>& files, std::string_view call,
                     const RecordClock& clock, std::string_view creator, ExportCount* count);
// The KML text of the station records that carry a position.
std::string kml_text(const std::vector<std::string>& records, std::string_view creator,
                     ExportCount* count);

// Every HSTS\*.HST file, in name order. A missing HSTS folder gives none.
std::vector<TrackFile> read_track_files(const Files& files, bool pc_zulu);

}  // namespace qeva
