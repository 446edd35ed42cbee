/*
 * Converts geographic polylines and labels into the text lines of a map file. Degrees become map
 * units, lines are split where they leave the encodable area, and the pieces are simplified with a
 * growing tolerance until the record count fits. The header, points and labels are then written in
 * that order. X 0 is reserved for separators throughout, so no real point may have it.
 */
#include "maps/map_writer.h"

#include <algorithm>
#include <cmath>

#include "core/map_state.h"
#include "util/text.h"

namespace qeva {

// A byte holds 27 to 255, which leaves 228 as the largest step: 228 * 16 + 15 = 3663 for X and 228
// * 8 + 7 = 1831 for Y. The plain limit is the largest signed 16-bit number.
int max_map_x(bool compressed) { return compressed ? (255 - 27) * 16 + 15 : 32767; }
int max_map_y(bool compressed) { return compressed ? (255 - 27) * 8 + 7 : 32767; }

std::string encode_compressed(int x, int y) {
    // The first two bytes hold the coarse steps and the third both remainders. X 100 and Y 50 give
    // 6 + 27, 6 + 27 and 4 * 8 + 2 + 27, that is 33, 33 and 61. Values outside the documented
    // range would overflow a byte.
    int hi = x % 16, lo = y % 8;
    std::string r(3, ' ');
    r[0] = static_cast<char>(x / 16 + 27);
    r[1] = static_cast<char>(y / 8 + 27);
    r[2] = static_cast<char>(hi * 8 + lo + 27);
    return r;
}

namespace {

// Finds the point farthest from the chord a-b and, if it lies beyond the tolerance, keeps it and
// repeats on both halves. The ends a and b must already be marked as kept.
void dp(const std::vector<MapXY>& p, size_t a, size_t b, double tol2, std::vector<bool>& keep) {
    if (b <= a + 1) return;
    double dx = p[b].x - p[a].x, dy = p[b].y - p[a].y;
    double len2 = dx * dx + dy * dy;
    double best = -1;
    size_t at_i = a;
    for (size_t i = a + 1; i < b; ++i) {
        double ex = p[i].x - p[a].x, ey = p[i].y - p[a].y;
        double d2;
        // A closed line has no chord direction, so the plain distance from the shared end is used.
        if (len2 == 0) {
            d2 = ex * ex + ey * ey;
        } else {
            double cr = ex * dy - ey * dx;
            // Squared distance to the chord without a square root. For a chord from (0, 0) to (10,
            // 0) and the point (5, 3) it is 900 / 100 = 9.
            d2 = cr * cr / len2;
        }
        if (d2 > best) best = d2, at_i = i;
    }
    if (best > tol2) {
        keep[at_i] = true;
        dp(p, a, at_i, tol2, keep);
        dp(p, at_i, b, tol2, keep);
    }
}

struct UnitLine {
    int code;
    std::vector<MapXY> pts;
};

// Map units of the polylines, split where they leave the encoding's room.
std::vector<UnitLine> to_units(const MapSpec& s, const std::vector<GeoPolyline>& lines) {
    std::vector<UnitLine> out;
    double xmax = max_map_x(s.compressed), ymax = max_map_y(s.compressed);
    for (const GeoPolyline& g : lines) {
        UnitLine cur{g.code, {}};
        for (const GeoPoint& p : g.points) {
            // Longitude is positive west, so X grows eastwards and Y southwards. With west_lon 100
            // and 600 points per degree, longitude 99.5 gives X 300.
            MapXY u{(s.west_lon - p.lon) * s.ppd, (s.top_lat - p.lat) * s.ppd};
            bool inside = u.x >= 1 && u.x <= xmax && u.y >= 0 && u.y <= ymax;
            // A point outside ends the current piece and the next inside point starts a new one.
            // The crossing itself is not interpolated, and a piece of one point is dropped.
            if (!inside) {
                if (cur.pts.size() >= 2) out.push_back(cur);
                cur.pts.clear();
                continue;
            }
            cur.pts.push_back(u);
        }
        if (cur.pts.size() >= 2) out.push_back(cur);
    }
    return out;
}

// Rounded, without repeated points; empty when fewer than two remain.
std::vector<MapXY> rounded(const std::vector<MapXY>& pts) {
    std::vector<MapXY> r;
    for (const MapXY& p : pts) {
        MapXY q{std::max(1.0, std::round(p.x)), std::round(p.y)};
        // Rounding can put neighbours on the same unit; repeats would use up records without
        // drawing anything.
        if (!r.empty() && r.back().x == q.x && r.back().y == q.y) continue;
        r.push_back(q);
    }
    if (r.size() < 2) r.clear();
    return r;
}

// The longer side of the bounding box.
double extent(const std::vector<MapXY>& pts) {
    double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
    for (const MapXY& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return std::max(x1 - x0, y1 - y0);
}

}  // namespace

std::vector<MapXY> simplify(const std::vector<MapXY>& pts, double tolerance) {
    if (pts.size() <= 2 || tolerance <= 0) return pts;
    std::vector<bool> keep(pts.size(), false);
    keep.front() = keep.back() = true;
    dp(pts, 0, pts.size() - 1, tolerance * tolerance, keep);
    std::vector<MapXY> r;
    for (size_t i = 0; i < pts.size(); ++i)
        if (keep[i]) r.push_back(pts[i]);
    return r;
}

BuiltMap build_map(const MapSpec& s, const std::vector<GeoPolyline>& lines,
                   std::vector<GeoLabel> labels, int max_records) {
    std::vector<UnitLine> units = to_units(s, lines);
    BuiltMap b;
    std::vector<UnitLine> chosen;
    double tol = 0;
    // Every round starts from the unsimplified units, so errors do not add up. The tolerance runs
    // 0, 0.5, 0.625 and so on, and the first one that fits is used.
    for (int round = 0; round < 60; ++round) {
        chosen.clear();
        int records = 1;  // the last separator
        for (const UnitLine& u : units) {
            if (tol > 0 && extent(u.pts) < 2 * tol) continue;  // would shrink to a dot
            std::vector<MapXY> p = rounded(simplify(u.pts, tol));
            if (p.empty()) continue;
            // A polyline costs its points plus one separator; its feature line is not counted.
            // Lines of three and two points make 1 + 4 + 3 = 8 records.
            records += 1 + static_cast<int>(p.size());
            chosen.push_back({u.code, std::move(p)});
        }
        b.records = records;
        if (records <= max_records) break;
        tol = tol == 0 ? 0.5 : tol * 1.25;
    }
    // Still too many (tiny pieces each need a separator and two points): drop the shortest.
    if (b.records > max_records) {
        std::stable_sort(chosen.begin(), chosen.end(), [](const UnitLine& a, const UnitLine& c) {
            return a.pts.size() > c.pts.size();
        });
        int records = 1;
        size_t k = 0;
        for (; k < chosen.size(); ++k) {
            int need = 1 + static_cast<int>(chosen[k].pts.size());
            if (records + need > max_records) break;
            records += need;
        }
        chosen.resize(k);
        b.records = records;
    }
    b.tolerance = tol;

    auto num = [](double v) { return trim(number_text(v)); };
    b.lines.push_back(num(s.top_lat) + ", top latitude, " + s.title);
    b.lines.push_back(num(s.west_lon) + ", west longitude");
    b.lines.push_back(num(s.ppd) + ", points per degree");
    for (int i = 4; i <= 7; ++i) b.lines.push_back("0, not used");
    b.lines.push_back(s.compressed ? "Compressed" : "Plain");
    // A 0,0 line opens each polyline and the line after it carries the feature code. The 0,-1 line
    // further down closes the whole point list.
    for (const UnitLine& u : chosen) {
        b.lines.push_back(s.compressed ? " 0,0" : "0,0");
        b.lines.push_back(std::to_string(u.code) + ", feature");
        for (const MapXY& p : u.pts) {
            int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
            b.lines.push_back(s.compressed ? encode_compressed(x, y)
                                           : std::to_string(x) + "," + std::to_string(y));
        }
    }
    b.lines.push_back(s.compressed ? " 0,-1" : "0,-1");
    b.lines.push_back("0, labels");

    // The widest-ranging labels go first because writing stops at the label limit. Equal ranges
    // keep their given order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const GeoLabel& a, const GeoLabel& c) { return a.max_range > c.max_range; });
    for (const GeoLabel& l : labels) {
        if (b.labels >= kMapLabels) break;
        std::string name = rtrim(left(l.name, 12));
        std::string clean;
        // Commas separate the fields of a label line, so one inside a name would shift the numbers
        // after it. "St. John, NB" is written with a blank in place of the comma.
        for (char c : name) clean += (c == ',' || c == '"') ? ' ' : c;
        b.lines.push_back(clean + "," + num(l.lat) + "," + num(l.lon) + "," + num(l.max_range));
        ++b.labels;
    }
    return b;
}

}  // namespace qeva
