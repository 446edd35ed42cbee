// Reading a map file's lines into a map slot: the header, the plain or "Compressed" point
// records with their separators and feature codes, and the labels after the last separator.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

struct MapSlot;
struct MapPoint;

struct MapReadResult {
    int points_dropped = 0;  // records beyond the slot's room
    int labels_dropped = 0;
};

// Fills the slot's header, points and labels from the file's lines (the file name is left to
// the caller). Y values are multiplied by the vertical factor and rounded; feature codes are not.
MapReadResult read_map_lines(const std::vector<std::string>& lines, double vertical_factor,
                             MapSlot& slot);

// One compressed record of three characters (each code 27 or above) to X and Y; false when
// the text is not such a record.
bool decode_compressed(std::string_view rec, int& x, int& y);

}  // namespace qeva
