// The map list file: default view, DEFAULT mark, symbol-table line, "* BEGIN *" and the map
// entries with their coverage; reading it and changing which list is used.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct Station;
struct Platform;
struct MapList;

struct MapListParse {
    bool default_mark = false;
    std::string ssid_symbols;  // 17 characters when line 4 carries a symbol table, else empty
    int next_index = 1;        // the entry index the reading loop ended on
};

// Parses the list's lines into list (entries 1..170, comments skipped, defaults from lines 1-3).
// A list without "* BEGIN *" has no entries.
MapListParse parse_map_list(const std::vector<std::string>& lines, MapList& list);

// Brings a range down to a power of two; a range of 0 or below (or not a number) becomes the
// smallest range.
float power_of_two_range(float range);

// Reads the map list named in the settings. first_time: take the default view as the view.
void read_map_list(Station& st, Platform& pf, bool first_time);

// The file menu's command: a new extension for the list's name, then the list is read again.
void change_map_list(Station& st, Platform& pf);

}  // namespace qeva
