/*
 * Turns the keys of the map screen into changes of the shared MapState, then redraws as much as
 * each change needs. map_screen_key picks the operation; the menus ask for a letter and pass it to
 * their key function, which can also be called without a prompt. View changes go through
 * redraw_at, which stores centre and range and leaves the choice of map to select_map_for_view.
 * Cursor moves only call cursor_update, and some commands draw over the map as it stands.
 */
#include "maps/map_commands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_borders.h"
#include "maps/map_cursor.h"
#include "maps/map_draw.h"
#include "maps/map_hooks.h"
#include "maps/map_labels.h"
#include "maps/map_select.h"
#include "maps/map_slots.h"
#include "maps/projection.h"
#include "maps/range_rings.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

namespace {

// The range is stored unchecked; draw_map limits it once it knows the points per degree of the
// slot.
void redraw_at(Station& st, Platform& pf, float lat, float lon, float range) {
    st.maps.centre_lat = lat;
    st.maps.centre_lon = lon;
    st.maps.range = range;
    select_map_for_view(st, pf);
}

// Redraws with the selected entry as it stands (no hierarchy pass).
void redraw_selected(Station& st, Platform& pf) {
    st.screen_name = "MAP";
    // This must come before draw_map, which draws whatever slot is current. map_valid is set last,
    // as back_to_map relies on it to show the page without drawing.
    find_or_load_map(st, pf);
    draw_map(st, pf);
    st.maps.map_valid = true;
}

}  // namespace

void zoom_map(Station& st, Platform& pf, float factor) {
    MapState& m = st.maps;
    // The cursor becomes the new centre, so a zoom aims at the cursor. A range of 64 with factor
    // 0.125 becomes 8.
    redraw_at(st, pf, m.cursor_lat, m.cursor_lon, m.range * factor);
}

void recentre_on_cursor(Station& st, Platform& pf) { zoom_map(st, pf, 1); }

void step_cursor(Station& st, Platform& pf, int dx, int dy, bool big) {
    MapState& m = st.maps;
    Projection p = make_projection(m, pf.screen);
    // The vertical scale s x f (pixels per degree) serves both directions, so a step east changes
    // the longitude by as many degrees as a step north changes the latitude. At 40 pixels per
    // degree a big step is 0.5 degree and a small one 0.125.
    float step = static_cast<float>((big ? 20 : 5) / (p.s * p.f));
    m.cursor_lon -= dx * step;  // west positive: a step east lowers the longitude
    m.cursor_lat += dy * step;
    cursor_update(st, pf);
}

void move_cursor_pixels(Station& st, Platform& pf, int dx, int dy) {
    MapState& m = st.maps;
    const Projection p = make_projection(m, pf.screen);
    // Across, the scale is s x kx instead of s x f, so that one count is one pixel in either
    // direction.
    m.cursor_lon -= static_cast<float>(dx / (p.s * p.kx));  // west positive
    m.cursor_lat -= static_cast<float>(dy / (p.s * p.f));
    cursor_update(st, pf);
}

void cursor_to_centre(Station& st, Platform& pf) {
    st.maps.cursor_lat = st.maps.centre_lat;
    st.maps.cursor_lon = st.maps.centre_lon;
    cursor_update(st, pf);
}

void redraw_at_end_view(Station& st, Platform& pf) {
    // load_start_map fills end_view with the configured view.
    const SavedView& v = st.maps.end_view;
    redraw_at(st, pf, v.lat, v.lon, v.range);
}

void redraw_at_saved_view(Station& st, Platform& pf, int n) {
    SavedView v;
    if (n == 1) {
        v = {st.maps.list.default_lat, st.maps.list.default_lon, st.maps.list.default_range};
    } else if (n == 3 || n == 5 || n == 7 || n == 9) {
        // 3, 5, 7 and 9 become indexes 0 to 3: n = 7 gives (7 - 3) / 2 = 2. save_view_command uses
        // the same rule, so the two must change together.
        v = st.settings.saved_views[(n - 3) / 2];
    } else {
        return;
    }
    // Latitude 0 marks an empty view, whatever its longitude and range hold.
    if (v.lat == 0) return;
    redraw_at(st, pf, v.lat, v.lon, v.range);
}

void back_to_map(Station& st, Platform& pf) {
    MapState& m = st.maps;
    m.borders_display = BordersDisplay::Off;
    clear_symbol_filter(st);
    m.df_plot = 0;
    m.coverage_plot = false;
    Screen& sc = pf.screen;
    // With page 0 showing and a valid map on page 1, flipping pages is enough. When the map page
    // is already on display this test fails, and the command becomes a full redraw.
    if (st.loop.second_page == 1 && sc.display_page() == 0 && m.map_valid) {
        sc.set_pages(1, 1);
        st.screen_name = "MAP";
        return;
    }
    select_map_for_view(st, pf);
}

void toggle_3d(Station& st, Platform& pf) {
    st.maps.three_d = !st.maps.three_d;
    select_map_for_view(st, pf);
}

void scale_threshold(Station& st, Platform& pf, float factor) {
    st.maps.threshold *= factor;
    draw_map_borders(st, pf, make_projection(st.maps, pf.screen));
}

FitView fit_all_view(const Station& st) {
    // The extremes start inverted so that the first valid position replaces them.
    float lat_min = 90, lat_max = -90, lon_min = 180, lon_max = -180;
    bool any = false;
    int last = static_cast<int>(st.tables.count);
    for (int i = 1; i <= last && i < kStationSlots; ++i) {
        const std::string& r = st.tables.stations[i];
        // Positions stand in fixed columns: degrees at 26 and minutes at 28, so 33 and 45.00 give
        // 33 + 45 / 60 = 33.75. Longitude has three digits of degrees, from column 35.
        float lat = static_cast<float>(val(mid(r, 26, 2)) + val(mid(r, 28, 5)) / 60);
        float lon = static_cast<float>(val(mid(r, 35, 3)) + val(mid(r, 38, 5)) / 60);
        // Zero in either coordinate counts as no position; letting it through would stretch the
        // fit to 0.
        if (lat == 0 || lon == 0) continue;
        any = true;
        lat_min = std::min(lat_min, lat), lat_max = std::max(lat_max, lat);
        lon_min = std::min(lon_min, lon), lon_max = std::max(lon_max, lon);
    }
    FitView v;
    if (!any) return v;
    float dphi = std::fabs(lat_max - lat_min) / 2, dlam = std::fabs(lon_max - lon_min) / 2;
    // Half-spans of 5 degrees of latitude and 10 of longitude give 6.5 < 10, so the width decides
    // and b = 361; the range is the next power of two above it, 512. The + 1 keeps log2 away from
    // 0, and a single station gets range 2.
    float b = 1.3f * dphi < dlam ? 36 * dlam + 1 : 60 * dphi + 1;
    v.ok = true;
    v.range = static_cast<float>(std::exp2(std::floor(std::log2(b)) + 1));
    v.lat = lat_min + dphi;
    v.lon = lon_min + dlam;
    return v;
}

void fit_all_stations(Station& st, Platform& pf) {
    FitView v = fit_all_view(st);
    if (!v.ok) {
        show_message(st, pf, "No station positions to fit on the map", 12);
        return;
    }
    redraw_at(st, pf, v.lat, v.lon, v.range);
}

void save_view_command(Station& st, Platform& pf) {
    std::string k = menu_prompt(st, pf, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
    // Comparing the whole answer rejects an empty or longer one and makes k[0] valid below. View 1
    // is not accepted because it comes from the map list.
    if (k == "3" || k == "5" || k == "7" || k == "9") {
        SavedView& v = st.settings.saved_views[(k[0] - '3') / 2];
        v = {st.maps.centre_lat, st.maps.centre_lon, st.maps.range};
    }
}

void map_command_menu(Station& st, Platform& pf) {
    map_command_key(st, pf,
                    menu_prompt(st, pf,
                                "MAPcmds:  Altmap Brdrs Features Hrchry Lock Overlay Plots Save Which"));
}

void map_command_key(Station& st, Platform& pf, const std::string& key) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    std::string k = ucase(key);
    if (k == "A") {
        // Followed by redraw_selected because a new choice of map could undo the swap. A second A
        // swaps back.
        std::swap(m.selected, m.alternate);
        redraw_selected(st, pf);
    } else if (k == "B") {
        m.borders_display = BordersDisplay::Borders;
        draw_map_borders(st, pf, make_projection(m, sc));
    } else if (k == "F") {
        features_menu(st, pf);
    } else if (k == "H") {
        m.borders_display = BordersDisplay::Hierarchy;
        draw_map_borders(st, pf, make_projection(m, sc));
    } else if (k == "L") {
        int bottom = pixel(336 * vertical_factor(sc));
        // -1 means unlocked. While a slot is locked, draw_map forces current_slot to it. A
        // negative current_slot locks slot 0, the same fallback draw_map uses.
        if (m.map_lock == -1) {
            m.map_lock = m.current_slot < 0 ? 0 : m.current_slot;
            sc.box(1, 1, 639, bottom, 15);
        } else {
            m.map_lock = -1;
            sc.box(1, 1, 639, bottom, 0);
        }
    } else if (k == "O") {
        std::swap(m.selected, m.alternate);
        // draw_map clears the screen only in Normal mode, so the alternate map lands on top of the
        // present one. It then resets the mode, so the overlay lasts for one draw, while the swap
        // stays.
        m.draw_mode = DrawMode::Overlay;
        redraw_selected(st, pf);
    } else if (k == "P") {
        plots_menu(st, pf);
    } else if (k == "S") {
        save_view_command(st, pf);
    } else if (k == "W") {
        int s = m.current_slot < 0 ? 0 : m.current_slot;
        sc.print_at(1, 54, "  Drawing  " + m.slots[s].file_name, st.settings.fg_colour);
    }
}

void plots_menu(Station& st, Platform& pf) {
    plots_key(st, pf,
              menu_prompt(st, pf, "PLOTS:  CAP, DF, FadeDF, GridSq, Heard, NotHrd, PwrHtGn, RngRngs"));
}

void plots_key(Station& st, Platform& pf, const std::string& key) {
    MapState& m = st.maps;
    std::string k = ucase(key);
    if (k == "C") {
        cap_overlay(st, pf);
    } else if (k == "D" || k == "H" || k == "N") {
        // The three plots share one field, so choosing one replaces another. coverage_plot is a
        // separate flag and can be on beside it; back_to_map clears both.
        m.df_plot = k == "D" ? 1 : k == "H" ? 2 : 3;
        select_map_for_view(st, pf);
    } else if (k == "F") {
        fade_df_plot(st, pf);
    } else if (k == "G") {
        grid_square_plot(st, pf);
    } else if (k == "P") {
        m.coverage_plot = true;
        select_map_for_view(st, pf);
    } else if (k == "R") {
        draw_range_rings(st, pf);
    }
}

void features_menu(Station& st, Platform& pf) {
    features_key(st, pf,
                 menu_prompt(st, pf,
                             "FEATURES: All, Borders, Calls, Dim, Headings, Labels, Roads, Water, Tint"));
}

void features_key(Station& st, Platform& pf, const std::string& key) {
    FeatureSwitches& fs = st.maps.features;
    std::string k = ucase(key);
    if (k.empty()) return;
    bool turned_on = false;
    switch (k[0]) {
        case 'A':
            fs.all = !fs.all;
            // Not symmetrical: switching on sets six other switches and clears dim, while
            // switching off clears only labels, roads and water.
            if (fs.all) {
                fs.borders = fs.calls = fs.headings = fs.labels = fs.roads = fs.water = true;
                fs.dim = false;
            } else {
                fs.labels = fs.roads = fs.water = false;
            }
            break;
        case 'B': fs.borders = !fs.borders; break;
        case 'C': turned_on = fs.calls = !fs.calls; break;
        case 'D': fs.dim = !fs.dim; break;
        case 'H': turned_on = fs.headings = !fs.headings; break;
        case 'L': turned_on = fs.labels = !fs.labels; break;
        case 'R': fs.roads = !fs.roads; break;
        case 'W': fs.water = !fs.water; break;
        case 'T':
            // On a CGA display the colours stay as they are, though the redraw below still runs.
            if (st.loop.display_type != "CGA") {
                fs.tint = !fs.tint;
                st.settings.fg_colour = fs.tint ? 8 : 15;
                st.settings.bg_colour = fs.tint ? 15 : 0;
                pf.screen.palette(0, st.settings.bg_colour);
            }
            break;
        default: break;
    }
    Screen& sc = pf.screen;
    // The 32 blanks cover the longest notice draw_map prints here: 16 characters of heading plus
    // seven letters of two characters each.
    sc.print_at(1, 18, space(32), st.settings.fg_colour);
    sc.print_at(sc.text_rows(), 1, space(80), st.settings.fg_colour);
    // Something switched on can be added to the map as it stands; something switched off needs a
    // full redraw to disappear.
    if (turned_on && (k[0] == 'C' || k[0] == 'H')) {
        plot_all_stations(st, pf);
    } else if (turned_on && k[0] == 'L') {
        int s = st.maps.current_slot < 0 ? 0 : st.maps.current_slot;
        draw_map_labels(st, pf, st.maps.slots[s], make_projection(st.maps, sc));
    } else {
        select_map_for_view(st, pf);
    }
}

bool map_screen_key(Station& st, Platform& pf, const std::string& key) {
    auto ext = [&](int scan) { return key == keys::ext(scan); };
    // PgUp doubles the range and so shows more; Ctrl-PgUp equals three presses of it, 2 x 2 x 2 =
    // 8.
    if (ext(keys::kPgUp)) zoom_map(st, pf, 2);
    else if (ext(keys::kPgDn)) zoom_map(st, pf, 0.5f);
    else if (ext(keys::kCtrlPgUp)) zoom_map(st, pf, 8);
    else if (ext(keys::kCtrlPgDn)) zoom_map(st, pf, 0.125f);
    else if (ext(keys::kHome)) recentre_on_cursor(st, pf);
    else if (ext(keys::kLeft)) step_cursor(st, pf, -1, 0, false);
    else if (ext(keys::kRight)) step_cursor(st, pf, 1, 0, false);
    else if (ext(keys::kUp)) step_cursor(st, pf, 0, 1, false);
    else if (ext(keys::kDown)) step_cursor(st, pf, 0, -1, false);
    else if (key == "4") step_cursor(st, pf, -1, 0, true);
    else if (key == "6") step_cursor(st, pf, 1, 0, true);
    else if (key == "8") step_cursor(st, pf, 0, 1, true);
    else if (key == "2") step_cursor(st, pf, 0, -1, true);
    else if (key == "\x1b") cursor_to_centre(st, pf);
    else if (ext(keys::kEnd)) redraw_at_end_view(st, pf);
    else if (key == "1" || key == "3" || key == "5" || key == "7" || key == "9")
        redraw_at_saved_view(st, pf, key[0] - '0');
    else if (key == " ") back_to_map(st, pf);
    else if (key == "Y" || key == "y") toggle_3d(st, pf);
    else if (ext(keys::kF3)) scale_threshold(st, pf, 0.5f);
    else if (ext(keys::kF4)) scale_threshold(st, pf, 2);
    else if (ext(keys::kF9)) fit_all_stations(st, pf);
    else if (key == "M" || key == "m") map_command_menu(st, pf);
    else return false;
    return true;
}

}  // namespace qeva
