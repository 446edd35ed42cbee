// The map side: view, map list, the four map slots, cursor, feature switches and draw modes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/settings.h"

namespace qeva {

constexpr int kMapEntries = 170;   // map list entries 1..170
constexpr int kMapPoints = 3000;   // point records per slot, 1..3000
constexpr int kMapLabels = 199;    // labels per slot, 1..199
constexpr int kMapSlots = 4;
constexpr float kMinRange = 0.03125f, kMaxRange = 8192;

struct MapListEntry {
    std::string name = std::string(12, ' ');  // blank padded to 12
    float lat = 0, lon = 0, range = 0;
};

struct MapList {
    std::array<MapListEntry, kMapEntries + 1> entries{};  // entry 0 unused
    int last_entry = 0;
    float default_lat = 0, default_lon = 0, default_range = 0;
};

// X = 0 marks a separator whose Y is the feature code of the polyline that follows.
struct MapPoint {
    int16_t x = 0, y = 0;
};

struct MapLabel {
    std::string name = std::string(12, ' ');
    float lat = 0, lon = 0, max_range = 0;
};

struct MapSlot {
    std::string file_name;                      // the 12-character list name
    float top_lat = 0, west_lon = 0, ppd = 0;   // Y origin, X origin, map units per degree
    float use_count = 0;
    int point_count = 0;
    std::array<MapPoint, kMapPoints + 1> points{};   // 1-based
    int label_count = 0;
    std::array<MapLabel, kMapLabels + 1> labels{};  // 1-based
};

struct FeatureSwitches {
    bool all = true, borders = true, calls = true, dim = false, headings = true, labels = true,
         roads = true, water = true, tint = false;
};

enum class DrawMode { Normal, Overlay, PlotOnly };
enum class BordersDisplay { Off, Borders, Hierarchy };

struct MapState {
    // The view: centre latitude and longitude (west positive) and range in miles.
    float centre_lat = 0, centre_lon = 0, range = 8192;
    float cursor_lat = 0, cursor_lon = 0;
    int selected = 1;      // map list entry chosen for the view
    int alternate = 0;     // the covering entry before it in the last hierarchy pass
    int map_lock = -1;     // -1 no lock, else the locked slot
    bool default_list_mark = false;
    float cos_lat = 1;     // cosine of the centre latitude, set when a map is selected

    MapList list;
    std::array<MapSlot, kMapSlots> slots = [] {
        std::array<MapSlot, kMapSlots> s{};
        s[0].ppd = 600;
        return s;
    }();
    int current_slot = -1;
    int next_slot = 0;
    int drawn_slot = 0;
    bool maps_available = false;
    std::string missing_list;  // a map list that was not found, replaced by the fallback name
    std::string load_notice;   // shown after the next redraw (a map file that did not fit)

    FeatureSwitches features;
    DrawMode draw_mode = DrawMode::Normal;
    BordersDisplay borders_display = BordersDisplay::Off;
    float threshold = 256;     // smallest-map threshold in miles
    bool three_d = false;
    bool map_valid = false;    // the map page still shows the current map

    // Cursor: last drawn screen position (have_cursor false when none), read-out pending flag,
    // and the position text "DDMM.mmN/DDDMM.mmW". Its image is the loop state's cursor image.
    int cursor_x = 0, cursor_y = 0;
    bool have_cursor = false;
    bool readout_pending = false;
    std::string cursor_text = "0000.00N/00000.00W";

    SavedView end_view;        // the view when the configuration was last loaded or saved
    bool own_position_not_set = false;  // the QTH hint shows while set

    // Plot requests from the PLOTS menu, drawn at the end of the next redraw.
    int df_plot = 0;           // 0 none, 1 all, 2 heard, 3 not heard
    bool coverage_plot = false;
};

}  // namespace qeva
