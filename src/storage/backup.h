// Backup files: loading and saving the whole station state.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Loads a backup file ("BACKUP.BK" at start-up with "/B") into the tables.
void load_backup(Station& st, Platform& pf, const std::string& name);

}  // namespace qeva
