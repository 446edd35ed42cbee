// Writing map files from geographic polylines and labels: map units from degrees, lines cut to
// the map's room, simplified until the records fit a slot, in the plain or compressed encoding.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct GeoPoint {
    double lat = 0, lon = 0;  // longitude west positive
};

struct GeoPolyline {
    int code = 15;  // feature code (colour)
    std::vector<GeoPoint> points;
};

struct GeoLabel {
    std::string name;
    double lat = 0, lon = 0, max_range = 0;
};

struct MapSpec {
    double top_lat = 0, west_lon = 0, ppd = 600;
    bool compressed = false;
    std::string title = "map";
};

struct BuiltMap {
    std::vector<std::string> lines;
    int records = 0;        // point records including separators
    int labels = 0;
    double tolerance = 0;   // simplification tolerance used, in map units
};

// Largest X and Y the encoding can hold.
int max_map_x(bool compressed);
int max_map_y(bool compressed);

// One compressed record for X (1..3663) and Y (0..1831).
std::string encode_compressed(int x, int y);

// Builds the map file's lines; at most max_records point records and 199 labels (the labels
// with the largest maximum range are kept first).
BuiltMap build_map(const MapSpec& map_def, const std::vector<GeoPolyline>& lines,
                   std::vector<GeoLabel> labels, int max_records = 3000);

// Douglas-Peucker simplification of a polyline in map units.
struct MapXY {
    double x = 0, y = 0;
};
std::vector<MapXY> simplify(const std::vector<MapXY>& pts, double tolerance);

}  // namespace qeva
