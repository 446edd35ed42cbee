/*
 * Draws station records on the map. A record is first brought to full width and its columns read;
 * draw_read_station then drops it if it has no position or the filter hides it, projects it, and
 * lets an area symbol, dead reckoning or the three-dimensional view change the point before
 * symbol, overlay, course vector and texts go down in that order. The ends of the latest vector
 * stay in st.plot, where the next call with the erase flag finds them. The calls that take a table
 * index also choose the draw page and put it back afterwards.
 */
#include "maps/station_plot.h"

#include "maps/station_plot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/station.h"
#include "core/degrees.h"
#include "maps/area_object.h"
#include "maps/call_text.h"
#include "maps/dead_reckoning.h"
#include "maps/map_hooks.h"
#include "maps/projection.h"
#include "maps/symbol_draw.h"
#include "maps/symbol_filter.h"
#include "maps/symbol_overlay.h"
#include "maps/map_draw.h"
#include "sensors/nmea_output.h"
#include "platform/platform.h"
#include "maps/df_plot.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr double kFar = 8000;  // pixels: anything this far off draws no symbol

bool visible(const Station& st, char symbol, bool mark, const std::string& filter, int colour) {
    // With no filter active everything passes. Otherwise a mark, a matching symbol or a last
    // command of "*" lets the station through, and "DoL" goes by colour instead of symbol:
    // whatever is not colour 8.
    return !st.plot.filter_active || mark || symbol_filter_match(filter, symbol) ||
           st.ui.last_command == "*" || (filter == "DoL" && colour != 8);
}

// The altitude after "/A=" in the comment, above the ground; none without one.
std::optional<double> altitude(const Station& st, const std::string& rec) {
    const int p = instr(45, rec, "/A=");
    // The tag and its six characters take nine columns, p to p + 8, so a tag starting after
    // kStationRecord - 8 would be cut off by the record's end and counts as no altitude.
    if (p == 0 || p > kStationRecord - 8) return std::nullopt;
    return std::max(val(mid(rec, p + 3, 6)) - st.settings.ground_level, 0.0);
}

}  // namespace

namespace {

// The record at its full width: itself when it has it (as every stored record has), else a
// padded copy kept in `room`.
const std::string& full_width(const std::string& record, std::string& room) {
    // The result refers either to the argument or to `room`, so both must outlive its use; callers
    // therefore declare `room` beside the reference.
    if (length(record) == kStationRecord) return record;
    room = pad(record, kStationRecord);
    return room;
}

// Draws a full-width record whose columns have been read.
void draw_read_station(Station& st, Platform& pf, bool erase_vector, const std::string& rec,
                       const PlotRecord& read, bool mark, const std::string& filter, int df_level,
                       int mode) {
    const RecordPosition& pos = read.pos;
    const CourseSpeed cs = read.cs;
    const char symbol = at(rec, 44);
    int colour = station_colour(st, rec, mode, read.age);
    Screen& sc = pf.screen;
    PlotState& ps = st.plot;
    auto finish = [&] { st.loop.activity = "Finished DrwUnit"; };

    // Latitude and longitude both exactly 0 stand for no position, so nothing is drawn and the
    // saved vector stays as it was.
    if (pos.lat == 0 && pos.lon == 0) return finish();
    if (!visible(st, symbol, mark, filter, colour)) return finish();
    // The saved ends belong to whichever station was drawn last, so the flag only suits a redraw
    // of that same station.
    if (erase_vector) {
        colour = 11;
        sc.line(ps.last_x, ps.last_y, ps.vector_x, ps.vector_y, 0);
    }

    const Projection pr = make_projection(st.maps, sc);
    ScreenPoint pt = project(pr, pos.lat, pos.lon);
    float slot_course = cs.course, slot_speed = cs.speed;
    int symbol_colour = colour, width = 0;
    // An area symbol needs a second corner, which travels in the course and speed arguments: a
    // corner at pixel (300, 120) is passed as course 120 and speed 300. The heading code further
    // down therefore keeps using cs, not these slots.
    if (symbol == 'l') {
        const AreaObject a = area_object(rec, cs.course, cs.speed, pos.lat, pos.lon, pr.range);
        symbol_colour = a.code();
        const ScreenPoint second = project(pr, a.lat2, a.lon2);
        slot_course = static_cast<float>(second.y);
        slot_speed = static_cast<float>(second.x);
        width = pixel(a.width);
    } else if (st.settings.dead_reckoning && cs.course != 0 && cs.speed != 0 && symbol != '_' &&
               symbol != 'W') {
        if (const auto age = stamp_age(st, rec)) {
            // Speed times the stamp's age gives the distance run. Longitude counts positive to the
            // west here, which is why the west offset is added.
            const DegreeOffset o = course_distance_offset(cs.course, cs.speed * *age, pr.lat0);
            const ScreenPoint moved = project(pr, pos.lat + o.north, pos.lon + o.west);
            // The flat view marks the reported point and joins it to the reckoned one; from here
            // on everything is drawn at the reckoned point.
            if (!pr.three_d) {
                sc.circle(pixel(pt.x), pixel(pt.y), 3, 15);
                sc.line(pixel(pt.x), pixel(pt.y), pixel(moved.x), pixel(moved.y), 7);
            }
            pt = moved;
            // Colours 6 and 8 survive the move because the call-sign test below still relies on
            // them to leave the text out.
            if (colour != 6 && colour != 8) colour = symbol_colour = 11;
        }
    }

    if (pr.three_d) {
        if (const auto alt = altitude(st, rec)) {
            // The height in pixels shrinks as the range grows: 10000 at range 8 with f = 1 gives
            // 0.125 * 292 * 2 = 73, so the top lies at row 219. It is measured up from row 292 *
            // f, not from the station's own ground point.
            const double h = *alt / (10000 * pr.range) * 292 * pr.f * 2;
            const double top = 292 * pr.f - h;
            sc.line(pixel(pt.x), pixel(pt.y), pixel(pt.x), pixel(top), 7);
            sc.circle(pixel(pt.x), pixel(pt.y), 3, 15);
            // Moving the point itself makes symbol, overlay, vector and texts all follow to the
            // top of the stick.
            pt.y = top;
        } else if (pt.y < 238 * pr.f) {
            return finish();
        }
    }

    const int x = pixel(pt.x), y = pixel(pt.y);
    // The slots are tested as well because for an area symbol they hold pixels, and a far corner
    // is as unusable as a far station. Only the symbol is held back; the steps after it still run.
    if (!phg_only_plot(st) && std::fabs(slot_course) < kFar && std::fabs(slot_speed) < kFar &&
        std::fabs(pt.x) < kFar && std::fabs(pt.y) < kFar)
        draw_symbol(st, pf, symbol, slot_course, slot_speed, x, y, symbol_colour, width);
    if (is_overlay(at(rec, 34))) draw_overlay(sc, at(rec, 34), x, y, symbol_colour);
    st.loop.activity = "In DrwUnit";

    int ex = x, ey = y;
    if (st.maps.features.headings && cs.course != 0 && cs.speed >= 0) {
        // The logarithm keeps fast stations from crossing the map: speed 0 gives about 6 pixels,
        // speed 60 about 37. Adding 2 keeps the logarithm positive at speed 0.
        const double len = 9 * std::log(cs.speed + 2.0);
        // Compass degrees run clockwise from north, the angle counter-clockwise from east: course
        // 90 becomes 0 and points right, course 360 points up.
        const double a = (90 - cs.course) / 57.3;
        // East-west lengths are stretched by the cosine of the view's latitude, twofold at 60
        // degrees; the lower bound prevents a division by zero at a pole.
        const double c0 = std::max(std::cos(pr.lat0 / 57.296), 1e-6);
        ex = pixel(pt.x + std::cos(a) * len / c0);
        ey = pixel(pt.y - std::sin(a) * len * pr.f);
        if (symbol != ' ' && symbol != 'l') sc.line(x, y, ex, ey, 15);
    }
    // Without a heading both ends are the symbol's point, so a later erase touches that point
    // alone.
    ps.last_x = x, ps.last_y = y, ps.vector_x = ex, ps.vector_y = ey;

    if (symbol == '\\') draw_df_bearing(st, pf, rec, x, y);
    if (st.maps.features.calls && colour != 6 && colour != 8)
        call_sign_text(st, pf, rec, pt.x, pt.y, colour, mark, read.age);
    if (phg_plot_on(st)) draw_phg_circle(st, pf, rec, x, y, colour, df_level);
    finish();
}

}  // namespace

void draw_station(Station& st, Platform& pf, bool erase_vector, const std::string& record,
                  bool mark, const std::string& filter, int df_level, int mode) {
    st.loop.activity = "In DrwUnit";
    std::string room;
    const std::string& rec = full_width(record, room);
    draw_read_station(st, pf, erase_vector, rec, read_plot_record(st, rec), mark, filter, df_level,
                      mode);
}

void plot_all_stations(Station& st, Platform& pf) {
    // The count is used as the index of the last entry, so 0 still draws slot 0, and a larger
    // count is capped at the table's last slot.
    const int last = std::clamp(static_cast<int>(st.tables.count), 0, kStationSlots - 1);
    for (int i = 0; i <= last; ++i)
        draw_station(st, pf, false, st.tables.stations[i], st.tables.mark[i] != 0,
                     st.plot.symbol_filter, 0, kPlotNormal);
}

namespace {

// Draws entry i (its record at full width, with its columns read) on the map page, whatever
// page the drawing went to before.
void on_map_page(Station& st, Platform& pf, int i, const std::string& rec, const PlotRecord& read,
                 int mode) {
    Screen& sc = pf.screen;
    const int before = sc.draw_page();
    // Only the draw page changes; the page on display is passed back unchanged, so the viewer sees
    // no flip.
    if (st.loop.second_page == 1) sc.set_pages(1, sc.display_page());
    st.loop.activity = "In DrwUnit";
    draw_read_station(st, pf, false, rec, read, st.tables.mark[i] != 0, st.plot.symbol_filter, 0,
                      mode);
    sc.set_pages(before, sc.display_page());
}

void on_map_page(Station& st, Platform& pf, int i, int mode) {
    // An index outside the table draws nothing, which the public calls below rely on.
    if (i < 0 || i >= kStationSlots) return;
    std::string room;
    const std::string& rec = full_width(st.tables.stations[i], room);
    on_map_page(st, pf, i, rec, read_plot_record(st, rec), mode);
}

}  // namespace

// Both calls read the slot as it stands at that moment, so this one has to run before the store
// overwrites it.
void plot_old_position(Station& st, Platform& pf, int i) { on_map_page(st, pf, i, kPlotOld); }
void plot_new_position(Station& st, Platform& pf, int i) { on_map_page(st, pf, i, kPlotFresh); }

// Store's redraw of one station.
void plot_erase_station(Station& st, Platform& pf, int i) { plot_old_position(st, pf, i); }
void plot_draw_station(Station& st, Platform& pf, int i) {
    if (i < 0 || i >= kStationSlots) return plot_new_position(st, pf, i);
    std::string room;
    const std::string& rec = full_width(st.tables.stations[i], room);
    const PlotRecord read = read_plot_record(st, rec);
    // The columns are read once and serve both this check and the drawing. When following the
    // tracked station calls for it, a redraw of the whole map replaces the single drawing.
    if (follow_tracked_station(st, pf, false, read.pos.lat, read.pos.lon)) return redraw_map(st, pf);
    on_map_page(st, pf, i, rec, read, kPlotFresh);
}

}  // namespace qeva
