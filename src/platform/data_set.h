// The data set a new station starts from (SYSTEM set-up files and help texts, README texts, the
// map set, empty BAKS, HSTS and LOGS) and the station's own data directory filled from it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace qeva {

// The data directory when none is given: $XDG_DATA_HOME/qeva, else ~/.local/share/qeva; "" when
// neither variable is set.
std::filesystem::path default_data_dir();

// The data set that goes with the program at `exe`: share/qeva beside it (the build tree) or
// ../share/qeva (an installed prefix). Empty when there is none.
std::filesystem::path find_data_set(const std::filesystem::path& exe);

// The running program's own path.
std::filesystem::path own_executable();

struct FillResult {
    bool ok = true;
    std::string error;                // why the directory could not be made or filled
    std::vector<std::string> added;   // paths relative to the directory, folders with a "/"
};

// Creates `dir` when missing and copies in whatever the data set has and the directory lacks,
// never replacing a file that exists. Names are matched without regard to case, as the station
// looks its files up.
FillResult fill_data_dir(const std::filesystem::path& dir, const std::filesystem::path& data_set);

}  // namespace qeva
