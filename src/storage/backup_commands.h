// The FILE menu's backup commands: append, load and save a backup file, and zero the memory.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Append a backup file to the tables.
void append_backup_command(Station& st, Platform& pf);
// Load a backup file.
void load_backup_command(Station& st, Platform& pf);
// Save a backup file.
void save_backup_command(Station& st, Platform& pf);
// Empty the tables.
void zero_memory(Station& st, Platform& pf);

}  // namespace qeva
