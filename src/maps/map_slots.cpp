/*
 * Keeps recently loaded maps in a fixed set of slots so that a view change need not read a file
 * again. find_or_load_map looks the selected entry up by name and calls load_map on a miss;
 * load_map asks choose_load_slot for a place and fills it once the file has been read. Both work
 * on the shared map state, where current_slot tells which map to show. A failed load is tolerated
 * as soon as one map has been loaded.
 */
#include "maps/map_slots.h"

#include "core/bounded_read.h"
#include "core/error_handler.h"
#include "util/errors.h"
#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_file_reader.h"
#include "maps/map_files.h"
#include "maps/projection.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

int find_slot(const MapState& m, const std::string& name) {
    int found = -1;
    std::string key = pad(name, 12);
    for (int k = 0; k < kMapSlots; ++k)
        if (!m.slots[k].file_name.empty() && pad(m.slots[k].file_name, 12) == key) found = k;
    return found;
}

int choose_load_slot(MapState& m) {
    // load_map leaves next_slot one past the slot it filled, so it runs out of range after the
    // last slot. With use counts 5, 2, 9, 3 slot 1 is picked, and the loads after it take 2 and 3
    // before the counts are compared again. Ties go to the lowest slot.
    if (m.next_slot < 0 || m.next_slot >= kMapSlots) {
        float smallest = 9999;
        int pick = 0;
        for (int k = 0; k < kMapSlots; ++k) {
            if (m.slots[k].use_count < smallest) {
                smallest = m.slots[k].use_count;
                pick = k;
            }
        }
        // All slots start level for the next comparison, whether or not the coming load succeeds.
        for (auto& s : m.slots) s.use_count = 1;
        m.next_slot = pick;
    }
    return m.next_slot;
}

void find_or_load_map(Station& st, Platform& pf) {
    MapState& m = st.maps;
    int sel = (m.selected >= 1 && m.selected <= kMapEntries) ? m.selected : 1;
    m.current_slot = find_slot(m, m.list.entries[sel].name);
    if (m.current_slot == -1) load_map(st, pf);
    // Only a successful load sets this flag, so a miss later in the run does not end the program.
    if (!m.maps_available) {
        show_message(st, pf, "Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA???",
                     12);
        pf.screen.print_at(pf.screen.text_rows() / 2, 1,
                           "Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA???",
                           15);
        // The file to look at: the map list that was missing, or the map that was not found.
        const std::string file = !m.missing_list.empty() ? m.missing_list + " not found"
                                 : trim(m.list.entries[sel].name).empty()
                                     ? rtrim(st.settings.map_list) + " lists no map"
                                     : st.loop.current_file;
        const FatalError end(
            0, "Can't find MAPS!  Did you use PKUNZIP -d when you installed QEVA???", file);
        hold_on_screen(st, pf, 3, end);
        st.loop.quit = true;
        throw end;
    }
}

void load_map(Station& st, Platform& pf) {
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    int sel = (m.selected >= 1 && m.selected <= kMapEntries) ? m.selected : 1;
    const std::string name = m.list.entries[sel].name;
    int slot = choose_load_slot(m);

    int rows = sc.text_rows();
    sc.print_at(rows, 1,
                "   ******   LOADING  NEW  MAP  (" + rtrim(name) +
                    ")  INTO  ON-LINE  MEMORY   ******   ",
                st.settings.fg_colour);
    sc.box(0, sc.row_top(rows), 639, sc.row_bottom(rows), 12);

    std::vector<std::string> lines;
    st.loop.current_file = map_path(name);
    try {
        // A blank entry name takes the same path as a file that is not there.
        if (trim(name).empty()) raise(ErrorCode::FileNotFound, "no map name");
        lines = read_bounded_lines(st, pf, map_path(name), kMapFileLimits);
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::FileNotFound) {
            pf.clock.sleep(1);
            // The slots are still untouched at this point, so slot 0 keeps whatever map it held.
            m.current_slot = 0;
        } else {
            // Keep showing the map drawn last.
            show_message(st, pf, "Maps or MAPS directory not found!", 12);
            m.current_slot = m.drawn_slot;
        }
        return;
    }

    m.maps_available = true;
    MapSlot& s = m.slots[slot];
    // The use count belongs to the slot's place in the eviction order, so it is carried over the
    // reset.
    float use = s.use_count;
    s = MapSlot{};
    s.use_count = use;
    MapReadResult r = read_map_lines(lines, vertical_factor(sc), s);
    // The name goes in after the contents, because find_slot treats a slot with a name as a loaded
    // map.
    s.file_name = name;
    m.current_slot = m.drawn_slot = slot;
    m.next_slot = slot + 1;
    if (r.points_dropped > 0 || r.labels_dropped > 0) {
        m.load_notice = " Map " + rtrim(name) + " too large: kept the first " +
                        std::to_string(s.point_count) + " points and " +
                        std::to_string(s.label_count) + " labels ";
    }
}

}  // namespace qeva
