// The FILE menu's backup commands: append, load and save a backup file, and zero the memory.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Load backup: the reload dialogue; "A" merges into the tables, "L" replaces them.
void load_backup_dialogue(Station& st, Platform& pf, char mode);
// FILE Append / Load: the dialogue in that mode.
void append_backup_command(Station& st, Platform& pf);
void load_backup_command(Station& st, Platform& pf);
// FILE Save.
void save_backup_command(Station& st, Platform& pf);
// Zero memory: empties the heard and station tables, mail, beacon log and hourly counts.
void zero_memory(Station& st, Platform& pf);

}  // namespace qeva
