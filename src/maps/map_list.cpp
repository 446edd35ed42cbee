/*
 * Turns the map list's text into entries and default values, then applies them to the station's
 * map state. read_map_list fetches the lines, has parse_map_list fill the list, and moves the
 * cursor, the range and, at first reading, the view centre. change_map_list edits only the file
 * name in the settings and goes through the same reading. A list file that is not found ends the
 * program only while the view centre is still 0, 0.
 */
#include "maps/map_list.h"

#include <cmath>

#include "core/bounded_read.h"
#include "core/error_handler.h"
#include "util/errors.h"
#include "core/prompt.h"
#include "core/station.h"
#include "maps/map_cursor.h"
#include "maps/map_fields.h"
#include "maps/map_hooks.h"
#include "core/map_state.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

MapListParse parse_map_list(const std::vector<std::string>& lines, MapList& list) {
    MapListParse r;
    // A file shorter than its header gives empty text here instead of an index past the end.
    auto line = [&](size_t i) -> std::string { return i < lines.size() ? lines[i] : std::string(); };
    list.default_lat = static_cast<float>(field_number(line(0), 1));
    list.default_lon = static_cast<float>(field_number(line(1), 1));
    list.default_range = static_cast<float>(field_number(line(2), 1));
    if (instr(text_after_first_comma(line(0)), "DEFAULT") >= 15) r.default_mark = true;
    std::string four = text_after_first_comma(line(3));
    // Seven marker characters and 17 symbols make the 24; any other length leaves the symbols
    // empty, which read_map_list takes as "keep the present table".
    if (length(four) == 24 && left(four, 7) == "!QEVA1<") r.ssid_symbols = right(four, 17);

    size_t i = 4;
    if (four != "* BEGIN *") {
        while (i < lines.size() && rtrim(lines[i]) != "* BEGIN *") ++i;
        ++i;  // past "* BEGIN *"; past the end when there was none
    }
    list.last_entry = 0;
    int k = 1;
    for (; i < lines.size() && k <= kMapEntries; ++i) {
        if (trim(lines[i]).empty()) continue;
        MapListEntry& e = list.entries[k];
        e.name = pad(field_text(lines[i], 1), 12);
        e.lat = static_cast<float>(field_number(lines[i], 2));
        e.lon = static_cast<float>(field_number(lines[i], 3));
        e.range = static_cast<float>(field_number(lines[i], 4));
        // For a name starting with "*" k stays put, so the next line overwrites that entry. A
        // comment after the last map remains in the array, so loops over the entries must stop at
        // last_entry.
        if (at(e.name, 1) != '*') {
            list.last_entry = k;
            ++k;
        }
    }
    r.next_index = k;
    return r;
}

float power_of_two_range(float range) {
    if (!(range > 0)) return kMinRange;
    // 300 has a logarithm of about 8.23, floored to 8, giving 256. The small addend keeps an exact
    // power from dropping a whole step when its logarithm comes out slightly low.
    return static_cast<float>(std::exp2(std::floor(std::log2(static_cast<double>(range)) + 0.000001)));
}

namespace {

// Ends the program after a message the operator can read.
[[noreturn]] void end_with_message(Station& st, Platform& pf, const std::string& text) {
    show_message(st, pf, text, 12);
    pf.screen.print_at(pf.screen.text_rows() / 2, 1, text, 15);
    const FatalError end(0, text, st.loop.current_file);
    hold_on_screen(st, pf, 3, end);
    st.loop.quit = true;
    throw end;
}

}  // namespace

void read_map_list(Station& st, Platform& pf, bool first_time) {
    MapState& m = st.maps;
    std::vector<std::string> lines;
    st.loop.current_file = rtrim(st.settings.map_list);
    try {
        lines = read_bounded_lines(st, pf, rtrim(st.settings.map_list), kMapListLimits);
    } catch (const QevaError& e) {
        if (e.code() == ErrorCode::FileNotFound) {
            // With a view already set the program goes on: the missing name is kept for
            // find_or_load_map's message and the setting falls back, but the fallback list is not
            // read here.
            if (m.centre_lat != 0 || m.centre_lon != 0) {
                pf.screen.clear();
                show_message(st, pf, "FILE NOT FOUND", 12);
                m.missing_list = rtrim(st.settings.map_list);
                st.settings.map_list = "MAPLIST.QEV";
                return;
            }
            pf.screen.clear();
            end_with_message(st, pf, "Can't run without " + st.settings.map_list + " file!");
        }
        show_message(st, pf, "Can't find MAPS or MAPS directory", 12);
        return;
    }

    MapListParse r = parse_map_list(lines, m.list);
    // The mark and the symbol table are only ever taken over when present; a list without them
    // leaves the earlier values standing.
    if (r.default_mark) m.default_list_mark = true;
    if (!r.ssid_symbols.empty()) st.settings.ssid_symbols = r.ssid_symbols;

    if (r.next_index >= 169) {
        Screen& sc = pf.screen;
        int rows = sc.text_rows();
        sc.clear();
        sc.print_at(static_cast<int>(std::lround(0.48 * rows)), 25,
                    "Too many MAPS in MAPLIST.map file", 15);
        sc.print_at(static_cast<int>(std::lround(0.56 * rows)), 16,
                    "Remove mapnames for maps you dont need from the file.", 15);
        pf.clock.sleep(4);
    }

    m.cursor_lat = m.list.default_lat;
    m.cursor_lon = m.list.default_lon;
    cursor_update(st, pf);

    // On a later reading the view stays where it is and only the cursor goes to the new default.
    if (first_time) {
        m.centre_lat = m.list.default_lat;
        m.centre_lon = m.list.default_lon;
        m.range = m.list.default_range;
    } else {
        Screen& sc = pf.screen;
        int rows = sc.text_rows();
        sc.print_at(rows, 1,
                    " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ",
                    st.settings.fg_colour);
        sc.box(0, sc.row_top(rows), 639, sc.row_bottom(rows), 14);
    }
    // Applies to a kept view as well as to a default just taken from the list.
    m.range = power_of_two_range(m.range);
}

void change_map_list(Station& st, Platform& pf) {
    std::string& name = st.settings.map_list;
    std::string answer =
        ask(st, pf, "Current MAPLIST is " + name + ".  Enter another extension");
    if (length(answer) >= 1 && length(answer) <= 3) {
        // The extension sits in columns 9-11, so a shorter name is padded first. "uk" turns
        // "MAPLIST.QEV" into "MAPLIST.UK " and the trailing blank is trimmed on reading. An answer
        // of another length keeps the name, yet the list is still read again.
        if (length(name) < 11) name = pad(name, 11);
        set_mid(name, 9, 3, pad(ucase(answer), 3));
    }
    read_map_list(st, pf, false);
    redraw_status_line(st, pf);
}

}  // namespace qeva
