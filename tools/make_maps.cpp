// make_maps: builds QEVA map files from polylines dumped by GMT ("gmt coast ... -M").
//
//   make_maps region LAT LON RANGE
//       prints the GMT region "-Rwest/east/south/north" (east positive) of the map area
//   make_maps labels IN OUT
//       turns a country or state polygon dump (segment headers "> Name Segment n") into label
//       lines "name,lat,lon,maxrange" at the centre of each name's largest polygon
//   make_maps map OUT LAT LON RANGE [--compressed] [--ppd N] [--title T]
//                 [--layer CODE FILE]... [--labels FILE]...
//       writes one map file covering the list entry (LAT, LON west positive, RANGE miles)
//
// Longitudes in GMT dumps are east positive; inside the map files they are west positive.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "maps/map_writer.h"
#include "util/text.h"

using namespace qeva;

namespace {

// The map area around a list entry: half again the coverage, so that a view near the edge of
// the coverage still finds map on the whole screen.
struct Area {
    double top, bottom, west, east;  // west / east in west-positive degrees
};

Area map_area(double lat, double lon, double range) {
    double half_lat = std::min(1.5 * range / 60, 90.0);
    double c = std::max(std::cos(lat / 57.296), 0.05);
    double half_lon = std::min(1.5 * range / (60 * c), 180.0);
    Area a;
    a.top = std::min(lat + half_lat, 90.0);
    a.bottom = std::max(lat - half_lat, -90.0);
    a.west = std::min(lon + half_lon, 180.0);
    a.east = std::max(lon - half_lon, -180.0);
    return a;
}

std::string fmt(double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6f", v);
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

struct Segment {
    std::string header;
    std::vector<GeoPoint> pts;
};

// Segments of a GMT multisegment dump, longitudes turned west positive.
std::vector<Segment> read_dump(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Segment> segs;
    std::string line;
    bool open = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '>') {
            segs.push_back({line.substr(1), {}});
            open = true;
            continue;
        }
        if (!open) segs.push_back({"", {}}), open = true;
        std::istringstream ss(line);
        double lon = 0, lat = 0;
        if (!(ss >> lon >> lat)) continue;
        while (lon > 180) lon -= 360;
        while (lon < -180) lon += 360;
        std::vector<GeoPoint>& pts = segs.back().pts;
        // A line that crosses the date line goes on at the other edge: a new piece there.
        if (!pts.empty() && std::fabs(pts.back().lon + lon) > 180) segs.push_back({segs.back().header, {}});
        segs.back().pts.push_back({lat, -lon});
    }
    return segs;
}

// Joins pieces whose ends meet (GMT cuts shorelines at its bin edges).
std::vector<GeoPolyline> join(const std::vector<Segment>& segs, int code) {
    auto key = [](const GeoPoint& p) {
        return std::make_pair(std::llround(p.lat * 1e6), std::llround(p.lon * 1e6));
    };
    std::vector<std::vector<GeoPoint>> lines;
    for (const Segment& s : segs)
        if (s.pts.size() >= 2) lines.push_back(s.pts);
    std::map<std::pair<long long, long long>, size_t> by_start;
    for (size_t i = 0; i < lines.size(); ++i) by_start.emplace(key(lines[i].front()), i);
    std::vector<bool> used(lines.size(), false);
    std::vector<GeoPolyline> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        std::vector<GeoPoint> cur = lines[i];
        for (;;) {
            auto it = by_start.find(key(cur.back()));
            if (it == by_start.end() || used[it->second]) break;
            used[it->second] = true;
            const auto& next = lines[it->second];
            cur.insert(cur.end(), next.begin() + 1, next.end());
        }
        out.push_back({code, std::move(cur)});
    }
    return out;
}

std::string short_name(std::string name) {
    static const std::map<std::string, std::string> kShort = {
        {"United States", "USA"},           {"United Kingdom", "UK"},
        {"Russian Federation", "RUSSIA"},   {"Democratic Republic of the Congo", "DR CONGO"},
        {"Central African Republic", "C AFRICAN R"}, {"Saudi Arabia", "SAUDI ARABIA"},
        {"South Africa", "SOUTH AFRICA"},   {"District of Columbia", "DC"},
        {"Massachusetts", "MASSACHUSETT"},  {"Pennsylvania", "PENNSYLVANIA"},
    };
    auto it = kShort.find(name);
    if (it != kShort.end()) name = it->second;
    size_t comma = name.find(',');
    if (comma != std::string::npos) name = name.substr(0, comma);
    return ucase(rtrim(left(name, 12)));
}

int labels_command(const std::string& in, const std::string& out) {
    struct Best {
        double area = -1, lat = 0, lon = 0, size = 0;
    };
    std::map<std::string, Best> best;
    for (const Segment& s : read_dump(in)) {
        std::string h = trim(s.header);
        size_t cut = h.find(" Segment");
        std::string name = trim(cut == std::string::npos ? h : h.substr(0, cut));
        size_t paren = name.find(" (");
        if (paren != std::string::npos) name = name.substr(0, paren);
        if (name.empty() || s.pts.size() < 3) continue;
        // Area-weighted centre of the polygon, in degrees scaled by the latitude's cosine.
        double a = 0, cx = 0, cy = 0, lat_lo = 90, lat_hi = -90, lon_lo = 360, lon_hi = -360;
        for (size_t i = 0; i < s.pts.size(); ++i) {
            const GeoPoint& p = s.pts[i];
            const GeoPoint& q = s.pts[(i + 1) % s.pts.size()];
            double cr = p.lon * q.lat - q.lon * p.lat;
            a += cr;
            cx += (p.lon + q.lon) * cr;
            cy += (p.lat + q.lat) * cr;
            lat_lo = std::min(lat_lo, p.lat), lat_hi = std::max(lat_hi, p.lat);
            lon_lo = std::min(lon_lo, p.lon), lon_hi = std::max(lon_hi, p.lon);
        }
        if (std::fabs(a) < 1e-12) continue;
        double area = std::fabs(a) / 2;
        Best& b = best[name];
        if (area <= b.area) continue;
        b.area = area;
        b.lon = cx / (3 * a);
        b.lat = cy / (3 * a);
        double c = std::cos(b.lat / 57.296);
        b.size = std::max((lat_hi - lat_lo) * 60, (lon_hi - lon_lo) * 60 * c);
    }
    std::ofstream o(out);
    for (const auto& [name, b] : best) {
        double r = 64;
        while (r < b.size * 2 && r < 8192) r *= 2;
        o << short_name(name) << "," << fmt(b.lat) << "," << fmt(b.lon) << "," << fmt(r) << "\n";
    }
    return 0;
}

std::vector<GeoLabel> read_labels(const std::string& path, const Area& a) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<GeoLabel> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string part;
        while (std::getline(ss, part, ',')) f.push_back(trim(part));
        if (f.size() < 4) continue;
        GeoLabel l{f[0], val(f[1]), val(f[2]), val(f[3])};
        if (l.lat < a.top && l.lat > a.bottom && l.lon < a.west && l.lon > a.east)
            out.push_back(l);
    }
    return out;
}

int map_command(int argc, char** argv) {
    if (argc < 6) throw std::runtime_error("map OUT LAT LON RANGE ...");
    std::string out = argv[2];
    double lat = val(argv[3]), lon = val(argv[4]), range = val(argv[5]);
    Area area = map_area(lat, lon, range);
    MapSpec map_def;
    map_def.top_lat = area.top;
    map_def.west_lon = area.west + 0.01;  // keeps the westmost point off X = 0
    double ppd = 0;
    std::vector<GeoPolyline> lines;
    std::vector<GeoLabel> labels;
    for (int i = 6; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--compressed") {
            map_def.compressed = true;
        } else if (a == "--ppd" && i + 1 < argc) {
            ppd = val(argv[++i]);
        } else if (a == "--title" && i + 1 < argc) {
            map_def.title = argv[++i];
        } else if (a == "--layer" && i + 2 < argc) {
            int code = static_cast<int>(val(argv[i + 1]));
            std::vector<GeoPolyline> l = join(read_dump(argv[i + 2]), code);
            lines.insert(lines.end(), l.begin(), l.end());
            i += 2;
        } else if (a == "--labels" && i + 1 < argc) {
            std::vector<GeoLabel> l = read_labels(argv[++i], area);
            labels.insert(labels.end(), l.begin(), l.end());
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    if (ppd <= 0) {
        // As fine as the encoding's room allows, in whole units.
        double span_x = map_def.west_lon - area.east, span_y = area.top - area.bottom;
        ppd = std::floor(std::min(max_map_x(map_def.compressed) / span_x,
                                  max_map_y(map_def.compressed) / span_y) * 0.98);
        ppd = std::clamp(ppd, 1.0, 9600.0);
    }
    map_def.ppd = ppd;
    BuiltMap b = build_map(map_def, lines, labels);
    std::ofstream o(out, std::ios::binary);
    if (!o) throw std::runtime_error("cannot write " + out);
    for (const std::string& l : b.lines) o << l << "\r\n";
    std::cerr << out << ": " << b.records << " records, " << b.labels << " labels, "
              << fmt(ppd) << " points/degree" << (map_def.compressed ? ", compressed" : "")
              << ", tolerance " << fmt(b.tolerance) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        if (cmd == "region" && argc == 5) {
            Area a = map_area(val(argv[2]), val(argv[3]), val(argv[4]));
            std::cout << "-R" << fmt(-a.west) << "/" << fmt(-a.east) << "/" << fmt(a.bottom) << "/"
                      << fmt(a.top) << "\n";
            return 0;
        }
        if (cmd == "labels" && argc == 4) return labels_command(argv[2], argv[3]);
        if (cmd == "map") return map_command(argc, argv);
        std::cerr << "usage: make_maps region LAT LON RANGE | labels IN OUT | map OUT LAT LON RANGE"
                     " [--compressed] [--ppd N] [--title T] [--layer CODE FILE]... [--labels FILE]...\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "make_maps: " << e.what() << "\n";
        return 1;
    }
}
