// The CAP grid: 37 chart areas read from "SYSTEM\CAPGRID.dat", each split into quarter-degree
// cells numbered from its north-west corner.
// Example record: ALB    36.00 109.00 28 16  (name, north edge, west edge, columns, rows)
#pragma once
#include <array>
#include <string>
#include <vector>

namespace qeva {

constexpr int kCapAreas = 37;

struct CapArea {
    std::string name;     // columns 1-6
    double north = 0, west = 0;
    int columns = 0, rows = 0;
};

// The areas of the file's first 37 lines (missing lines give empty areas).
std::vector<CapArea> parse_cap_grid(const std::vector<std::string>& lines);
// Loaded while record 0 begins "ALB".
bool cap_grid_loaded(const std::vector<CapArea>& areas);

}  // namespace qeva
