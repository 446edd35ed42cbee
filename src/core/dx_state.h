// The DX-cluster side of the station: the prefix table loaded once, the pending location
// request, the mail-list count (its lines live in the heard table's path texts) and the CAP
// grid's lines.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct PrefixRecord {
    std::string prefix;  // up to 3 characters
    int lat = 0, lon = 0;  // whole degrees, positive north and west
};

constexpr int kPrefixRecords = 450;

struct DxState {
    std::vector<PrefixRecord> prefixes;  // up to 450 records, "END" not included
    bool prefixes_loaded = false;        // tried once; a missing file is reported once
    std::string location_request = "xxxx";
    int mail_count = 0;                  // mail-list lines in path texts 1..mail_count
    unsigned random_state = 1;           // the prefix placement's scatter
    // The CAP grid file's lines, read on first use of the overlay; a missing file is reported
    // once and tried again at each use.
    std::vector<std::string> cap_lines;
    bool cap_missing_reported = false;
};

}  // namespace qeva
