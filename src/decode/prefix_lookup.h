// Call-sign prefixes to positions from "SYSTEM\dxcalls.dat": records "prefix,lat,lon" in whole
// degrees (positive north and west), ascending, ended by "END". The last record not after the
// call wins, so a country's main block follows each of its sub-prefixes.
// Example record: VK2,-33,-151
#pragma once
#include <string>
#include <vector>

#include "core/dx_state.h"

namespace qeva {

struct Station;
struct Platform;

// The records of the file's lines, at most 450, up to "END".
std::vector<PrefixRecord> parse_prefix_lines(const std::vector<std::string>& lines);
// Loads the file on first use; a missing file is reported once and gives no positions.
const std::vector<PrefixRecord>& prefix_table(Station& st, Platform& pf);
// The remembered record for the call (nullptr when none).
const PrefixRecord* find_prefix(const std::vector<PrefixRecord>& table, const std::string& call);
// "/" + "DD00   N" + "/" + "DDD00   W", scattered by a few degrees; empty when the prefix is
// unknown or sits at 0 latitude or longitude.
std::string prefix_lookup(Station& st, Platform& pf, const std::string& call);

}  // namespace qeva
