/*
 * Keeps a GPS error, reference minus measured, in the sensor state between calls. A report of
 * entry 0 with a reference position renews the error and is itself left unchanged; other reports
 * have the stored error added to their position text. Corrections therefore depend on the latest
 * own measurement, and the plot also remembers the previous point there.
 */
#include "sensors/position_correction.h"

#include <cmath>

#include "core/degrees.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kWarnDegrees = 0.0008;  // about 100 yards of latitude
constexpr double kWildDegrees = 0.02;    // a fix this far off is not used for corrections
constexpr double kUnitDegrees = 0.00016; // one plot pixel pair, about 19 yards

void warn_large_error(Station& st, Platform& pf) {
    Screen& sc = pf.screen;
    sc.print_at(1, 21, " WARNING!  GPS err > 100 YDS", st.settings.fg_colour);
    sc.box(160, sc.row_top(1), 384, sc.row_bottom(1), 14);
    pf.speaker.sound(1200, 4);
    pf.speaker.sound(2200, 5);
    pf.speaker.sound(700, 4);
}

void plot_error(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    sc.print_at(1, 17, "PDC ", fg);
    // The previous point is redrawn in colour 9 before the new one appears in 14, so older points
    // stay as a trail. Each unit is two pixels from the centre at 139, 28.
    sc.pset(139 + 2 * s.pdc_last_lon_units, 28 + 2 * s.pdc_last_lat_units, 9);
    // floor rounds towards minus infinity: an error of 0.0004 is 2.5 units and becomes 2, while
    // -0.0004 becomes -3.
    const int lat_units = static_cast<int>(std::floor(s.pdc_error_lat / kUnitDegrees));
    const int lon_units = static_cast<int>(std::floor(s.pdc_error_lon / kUnitDegrees));
    int colour = 12;
    // Beyond 10 units on either axis the offsets are printed as numbers instead of plotted. The
    // sign is turned to measured minus reference, so a latitude 12 units too high prints as 12.
    if (std::abs(lat_units) > 10 || std::abs(lon_units) > 10) {
        sc.print_at(2, 17, number_text(-lat_units), fg);
        sc.print_at(3, 17, number_text(-lon_units), fg);
        colour = 14;
    } else {
        sc.pset(139, 28, 10);
        sc.pset(139 + 2 * lon_units, 28 + 2 * lat_units, 14);
    }
    s.pdc_last_lat_units = lat_units;
    s.pdc_last_lon_units = lon_units;
    sc.box(0, 0, 154, sc.row_bottom(3), colour);
}

}  // namespace

void correct_position(Station& st, Platform& pf, std::string& report_line) {
    SensorState& s = st.sensors;
    const Settings& set = st.settings;
    const RecordPosition measured = text_to_degrees(report_line);
    // A reference latitude or longitude of 0 counts as not set.
    if (st.tables.current == 0 && set.ref_lat != 0 && set.ref_lon != 0) {
        s.pdc_error_lat = set.ref_lat - measured.lat;
        s.pdc_error_lon = set.ref_lon - measured.lon;
        // The longitude limit is widened by the map centre's latitude: at 60 degrees 0.0008
        // becomes 0.0016. The floor keeps the divisor above zero.
        const double c = std::max(std::cos(st.maps.centre_lat / 57.29578), 1e-6);
        if (std::fabs(s.pdc_error_lat) > kWarnDegrees || std::fabs(s.pdc_error_lon) > kWarnDegrees / c) {
            warn_large_error(st, pf);
            // Each axis is dropped on its own, so a wild latitude still leaves a usable longitude
            // error. This happens before the plot, which then shows the dropped axis at 0.
            if (std::fabs(s.pdc_error_lat) > kWildDegrees) s.pdc_error_lat = 0;
            if (std::fabs(s.pdc_error_lon) > kWildDegrees) s.pdc_error_lon = 0;
        }
        if (st.screen_name == "MAP") plot_error(st, pf);
        return;
    }
    // With a reference of 38.9850 and a measured 38.9845 the error is +0.0005, so another station
    // at 39.1000 is rewritten as 39.1005.
    const PositionText t =
        degrees_to_text(static_cast<float>(measured.lat + s.pdc_error_lat),
                        static_cast<float>(measured.lon + s.pdc_error_lon));
    set_mid(report_line, 26, t.lat);
    set_mid(report_line, 35, t.lon);
}

}  // namespace qeva
