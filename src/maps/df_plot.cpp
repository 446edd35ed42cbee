/*
 * Draws the direction-finding and coverage layers of the map. The shared circle mode steers them:
 * draw_requested_plot either runs the signal discs, which plot the matching stations once per
 * strength in mode 2 and leave mode 3 behind, or sets mode 1 for plain coverage circles.
 * draw_phg_circle reads that mode to choose between filled disc, outline and nothing. Fade
 * bisectors work on their own from pairs of stored records.
 */
#include "maps/df_plot.h"

#include <algorithm>
#include <cmath>

#include "core/degrees.h"
#include "core/station.h"
#include "maps/dead_reckoning.h"
#include "maps/map_hooks.h"
#include "maps/projection.h"
#include "maps/station_extension.h"
#include "maps/station_plot.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr int kSignalDiscs = 2;       // circle mode while the discs are drawn
constexpr int kAfterDfPlot = 3;       // coverage circles, none for signal reports
constexpr int kCoverageOnly = 1;
constexpr double kOffScreen = 8000;   // a circle this large has no outline on the screen
constexpr int kBearingColour = 14;
constexpr uint16_t kDashed = 0x0FF0;

double digit_at(std::string_view text, int pos) { return val(mid(text, pos, 1)); }

// The screen point `miles` away from the station at `bearing`, as an offset from its own point.
ScreenPoint offset_towards(const Projection& pr, const RecordPosition& pos, double bearing,
                           double miles) {
    const DegreeOffset o = course_distance_offset(bearing, miles, pr.lat0);
    const ScreenPoint a = project(pr, pos.lat, pos.lon);
    const ScreenPoint b = project(pr, pos.lat + o.north, pos.lon + o.west);
    return {b.x - a.x, b.y - a.y};
}

// A filled disc with the screen's aspect, drawn row by row and cut to the screen.
void fill_disc(Screen& sc, int x, int y, double radius, int colour) {
    const double aspect = sc.default_aspect();
    const double ry = radius * aspect;
    const int top = std::max(0, static_cast<int>(std::ceil(y - ry)));
    const int bottom = std::min(sc.height() - 1, static_cast<int>(std::floor(y + ry)));
    for (int row = top; row <= bottom; ++row) {
        // The row's distance from the middle as a fraction of the vertical radius: at 0.6 the half
        // width is 0.8 of the radius. A zero radius must not divide.
        const double t = ry > 0 ? (row - y) / ry : 0;
        const double half = radius * std::sqrt(std::max(0.0, 1 - t * t));
        const int x1 = pixel(std::max(x - half, -1.0)), x2 = pixel(std::min(x + half, 640.0));
        if (x2 >= 0 && x1 < Screen::kWidth) sc.line(x1, row, x2, row, colour);
    }
}

void signal_plot(Station& st, Platform& pf, int selection) {
    StationTables& t = st.tables;
    const int last = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    st.df.circle_mode = kSignalDiscs;
    // Weak reports have the largest discs: they go first, stronger ones on top, not heard last.
    static constexpr int kOrder[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (const int s : kOrder) {
        // Selection 2 leaves out the reports of strength 0 and 3 keeps only those; other values
        // run all ten strengths.
        if (selection == 2 && s == 0) continue;
        if (selection == 3 && s != 0) continue;
        for (int i = 0; i <= last; ++i) {
            const std::string& rec = t.stations[i];
            if (mid_view(rec, 45, 3) != "DFS" || at(rec, 48) != '0' + s) continue;
            draw_station(st, pf, false, rec, t.mark[i] != 0, st.plot.symbol_filter, s,
                         kPlotNormal);
        }
    }
    // Left at 3, so that circles drawn later skip the signal reports already shown as discs.
    st.df.circle_mode = kAfterDfPlot;
}

}  // namespace

// Worked for "PHG5130": 5 squared is 25 W, 10 x 2^1 gives a height of 20, 10^0.3 a gain of 2.0,
// and sqrt(2 x 20 x sqrt(25 x 2.0 / 20)) is 7.95 miles.
Coverage coverage_radius(std::string_view phg, bool signal_discs) {
    double p = digit_at(phg, 4) * digit_at(phg, 4);
    // Digit 0 would give no radius at all, and for a signal disc a division by zero; 0.8 makes it
    // 10 / 0.8 = 12.5 W, more than the 10 W of strength 1.
    if (p < 1) p = 0.8;
    if (left_view(phg, 3) == "DFS") p = signal_discs ? 10 / p : 10;
    const double h = 10 * std::pow(2.0, digit_at(phg, 5));
    const double g = std::pow(10.0, digit_at(phg, 6) / 10);
    Coverage c;
    // Steps of 45 degrees; a 9 would give 405 and is held at 360.
    c.direction = std::min(45 * digit_at(phg, 7), 360.0);
    c.miles = std::sqrt(2 * h * std::sqrt(p * g / 20));
    return c;
}

int signal_colour(int strength) {
    static constexpr int kColours[] = {8, 1, 9, 7, 3, 11, 5, 13, 4, 12};
    return kColours[std::clamp(strength, 0, 9)];
}

uint16_t bearing_pattern(int nrq) {
    // The hundreds digit is dropped: 903 counts as quality 3, which at two bits a step gives
    // 0x003F.
    const int u = nrq % 100;
    if (u <= 0) return 0;
    // Leaving here also keeps the shift below the width of the integer, which a quality of 16
    // would reach.
    if (u >= 8) return 0xFFFF;
    return static_cast<uint16_t>((1u << (2 * u)) - 1);
}

bool phg_only_plot(const Station& st) { return st.df.circle_mode == kSignalDiscs; }

bool phg_plot_on(const Station& st) {
    return st.df.circle_mode != 0 && (st.maps.coverage_plot || st.maps.df_plot != 0);
}

void draw_df_bearing(Station& st, Platform& pf, const std::string& record, int x, int y) {
    if (!st.maps.features.headings) return;
    const StationExtension e = station_extension(record, '\\');
    const double bearing = val(e.bearing);
    const int nrq = static_cast<int>(val(e.nrq));
    const uint16_t pattern = bearing_pattern(nrq);
    // A bearing of 0 counts as none, so a line due north has to be reported as 360.
    if (!(bearing > 0) || nrq < 1 || pattern == 0) return;
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    const double miles = std::min(8.0 * pr.range, 512.0);
    const ScreenPoint d = offset_towards(pr, text_to_degrees(record), bearing, miles);
    sc.line(x, y, pixel(x + d.x), pixel(y + d.y), kBearingColour, pattern);
}

void draw_phg_circle(Station& st, Platform& pf, const std::string& record, int x, int y,
                     int colour, int level) {
    // A signal report is read from its DFS text whatever the station's symbol.
    const bool signal = mid_view(record, 45, 3) == "DFS";
    const std::string phg =
        signal ? mid(record, 45, 7) : station_extension(record, at(record, 44)).phg;
    if (st.df.circle_mode == kAfterDfPlot && signal) return;
    const bool discs = st.df.circle_mode == kSignalDiscs;
    const Coverage c = coverage_radius(phg, discs);
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    double cx = x, cy = y;
    if (c.direction > 0) {
        // A favoured direction moves the whole circle a third of its radius that way; the radius
        // stays the same.
        const ScreenPoint d = offset_towards(pr, text_to_degrees(record), c.direction, c.miles / 3);
        cx += d.x;
        cy += d.y;
    }
    // Miles to pixels at this range: 7.95 miles at range 32 is 79500 / 1632, about 49.
    const double radius = c.miles * 10000 / (51 * pr.range);
    if (discs) {
        fill_disc(sc, pixel(cx), pixel(cy), radius, signal_colour(level));
    } else if (radius < kOffScreen) {
        sc.circle(pixel(cx), pixel(cy), pixel(radius), colour);
    }
}

void draw_requested_plot(Station& st, Platform& pf) {
    const MapState& m = st.maps;
    // The signal plot wins when both are on; with neither, the mode stays as it was.
    if (m.df_plot != 0) {
        signal_plot(st, pf, m.df_plot);
    } else if (m.coverage_plot) {
        st.df.circle_mode = kCoverageOnly;
    }
}

void fade_df_plot(Station& st, Platform& pf) {
    StationTables& t = st.tables;
    Screen& sc = pf.screen;
    const Projection pr = make_projection(st.maps, sc);
    const double c0 = std::max(std::cos(pr.lat0 / 57.2958), 1e-6);
    const int last = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    // Each point pairs with every later record sharing its first six characters, so three points
    // of a group give three bisectors. The last slot has no later partner.
    for (int i = 1; i < last; ++i) {
        const std::string& a = t.stations[i];
        if (at(a, 1) != '(' || at(a, 5) != ')') continue;
        const RecordPosition pa = text_to_degrees(a);
        const ScreenPoint p = project(pr, pa.lat, pa.lon);
        sc.circle(pixel(p.x), pixel(p.y), 8, 15);
        for (int j = i + 1; j <= last; ++j) {
            const std::string& b = t.stations[j];
            if (left_view(b, 6) != left_view(a, 6)) continue;
            const RecordPosition pb = text_to_degrees(b);
            const ScreenPoint q = project(pr, pb.lat, pb.lon);
            sc.line(pixel(p.x), pixel(p.y), pixel(q.x), pixel(q.y), 9);
            double dx = q.x - p.x;
            if (dx == 0) dx = 0.001;
            const double dy = q.y - p.y;
            const double xm = p.x + dx / 2, ym = p.y + dy / 2;
            sc.circle(pixel(xm), pixel(ym), 4, 10);
            // The slope between the two points, turned back a quarter turn, gives the bisector's
            // direction. The cosine narrows the east-west difference first and is divided out
            // again in the offset.
            const double theta = std::atan(dy / (dx * c0)) - 1.5707;
            const double xo = std::cos(theta) * 200 / c0, yo = std::sin(theta) * 200;
            sc.line(pixel(xm), pixel(ym), pixel(xm + xo), pixel(ym + yo), 15, kDashed);
            sc.line(pixel(xm), pixel(ym), pixel(xm - xo), pixel(ym - yo), 15, kDashed);
        }
    }
}

}  // namespace qeva
