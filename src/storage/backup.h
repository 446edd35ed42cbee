// Backup files: saving the whole learned state to a BK file in BAKS and loading it back.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Load file: reads a named backup ("BACKUP.BK" at start-up with "/B") into the tables and
// redraws the map; damaged lines are skipped, and the message row and the operator's log say
// how many. A missing file is reported by the central handler; a file that is not a backup
// (empty, binary, over 1 MB, mostly other lines) is refused with a message naming it and the
// reason. Either way the tables, the view and the load mode stay as they were: returns false.
// A refused BACKUP.BK is also reported on the top row and in the operator's log and renamed
// BACKUP.BK.refused, so that the next quit does not write over it.
bool load_backup(Station& st, Platform& pf, const std::string& name);

// Save backup: the save dialogue. An empty default name means the remembered frequency file
// or BKddhhmm.BK. Returns false when the chosen file could not be written (the old one stays).
bool save_backup(Station& st, Platform& pf, const std::string& default_name = {});

// Writes the backup under a placed name ("BAKS\BACKUP.BK"), without the dialogue; a name
// other than BACKUP.BK also writes the track history and beacon log, forced. False when the
// backup could not be written.
bool write_backup_file(Station& st, Platform& pf, const std::string& path);

}  // namespace qeva
