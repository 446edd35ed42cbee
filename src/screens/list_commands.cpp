/*
 * Carries out the commands that filter, scroll and sort the station lists. Filtering and paging
 * change shared plot or screen state first and then call the drawing that suits st.screen_name.
 * Sorting renumbers entries, so each exchange also moves the parallel arrays and adjusts the
 * indexes that follow a station. It redraws no list itself.
 */
#include "screens/list_commands.h"

#include <algorithm>
#include <utility>

#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_draw.h"
#include "maps/symbol_picker.h"
#include "platform/platform.h"
#include "tnc/digipeater_paths.h"
#include "util/text.h"

namespace qeva {

namespace {

// Sorts entries 1 to last upward by the six characters from position 11, leaving slot 0 alone.
// Keys C, A, B become A, C, B in the first pass and A, B, C in the second. The swap gets indexes,
// not records, so the caller can move everything stored under them; a last of 0 or 1 swaps
// nothing.
template <typename Records, typename Swap>
void exchange_sort(const Records& records, int last, Swap swap) {
    for (int i = 1; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (mid_view(records[j], 11, 6) < mid_view(records[i], 11, 6)) swap(i, j);
}

// An index that names entry a or b follows its entry when the two change places.
void follow(float& index, int a, int b) {
    // A negative index names no entry and must stay so.
    if (index < 0) return;
    const int i = static_cast<int>(index);
    if (i == a) index = static_cast<float>(b);
    else if (i == b) index = static_cast<float>(a);
}

// The SHOW JUST entries: the filter each sets; none for the symbol from the picker.
struct ShowJustEntry {
    const char* key;
    const char* filter;
};

constexpr ShowJustEntry kShowJust[] = {
    {"L", "DoL"},  // the latest only, drawn fading to gray
    {"M", "DoM"},
    {"W", "DoW"},
    {"S", nullptr},
};

}  // namespace

void show_just_menu(Station& st, Platform& pf) {
    PlotState& plot = st.plot;
    // The filter goes off before the question, so leaving the menu without a choice also ends an
    // earlier filter, though nothing is redrawn then.
    plot.filter_active = false;
    const std::string key = menu_prompt(st, pf, "SHOW JUST:  Latest, Mobiles, WX or Symbol");
    const ShowJustEntry* entry = nullptr;
    for (const ShowJustEntry& e : kShowJust)
        if (key == e.key) entry = &e;
    if (entry == nullptr) return;
    const std::string filter = entry->filter ? entry->filter : pick_symbol(st, pf);
    if (filter.empty()) return;
    plot.symbol_filter = filter;
    if (filter == "DoL") st.settings.fade = true;
    plot.filter_active = true;
    // Only the first six characters are compared, so a longer name that starts with POSITS also
    // gets the list and not the map.
    if (left(st.screen_name, 6) == "POSITS") {
        show_filtered_positions_list(st, pf);
    } else {
        redraw_map(st, pf);
    }
}

// The LSL, LSH and LSD lists share one offset, so paging through one also moves where the others
// start. On any other screen name nothing happens.
void page_list(Station& st, Platform& pf, int delta) {
    ScreensState& s = st.screens;
    const std::string& name = st.screen_name;
    if (name == "POSITS") {
        s.positions_offset += delta;
        show_positions_list(st, pf);
    } else if (name == "LSL") {
        s.heard_offset += delta;
        show_latest_list(st, pf, s.latest_full);
    } else if (name == "LSH") {
        s.heard_offset += delta;
        show_heard_list(st, pf);
    } else if (name == "ALL") {
        s.all_offset += delta;
        show_all_list(st, pf);
    } else if (name == "LSD") {
        s.heard_offset += delta;
        digipeater_list(st, pf);
    }
}

void order_tables(Station& st) {
    StationTables& t = st.tables;
    const bool dx = st.settings.dx_cluster != 0;
    const int heard_last = std::clamp(static_cast<int>(t.heard_count), 0, kHeardSlots - 1);
    exchange_sort(t.heard, heard_last, [&](int a, int b) {
        std::swap(t.heard[a], t.heard[b]);
        // In the DX-cluster mode these texts are the mail list and do not belong to the heard
        // entries, so they keep their order.
        if (!dx) std::swap(t.paths[a], t.paths[b]);
        // The counts are stored by hour first, so the two stations change places within every
        // hour.
        for (auto& slot : t.hourly) std::swap(slot[a], slot[b]);
    });
    const int last = std::clamp(static_cast<int>(t.count), 0, kStationSlots - 1);
    exchange_sort(t.stations, last, [&](int a, int b) {
        std::swap(t.stations[a], t.stations[b]);
        std::swap(t.mark[a], t.mark[b]);
        std::swap(t.next_send[a], t.next_send[b]);
        std::swap(t.resend_interval[a], t.resend_interval[b]);
        // If entry 5 is hooked and 5 changes places with 9, the hook becomes 9 and still names the
        // same station.
        follow(t.tracked, a, b);
        follow(t.alarm, a, b);
        follow(t.hooked, a, b);
    });
}

void order_lists(Station& st, Platform& pf) {
    show_message(st, pf, "Ordering LATEST list with latest last.", 10);
    show_message(st, pf, "Now ordering POSITS list with latest last...", 10);
    order_tables(st);
}

}  // namespace qeva
