// Placeholder bodies: replaced by the subsystem's real code.
#include "storage/backup_commands.h"

namespace qeva {

void append_backup_command(Station&, Platform&) {}
void load_backup_command(Station&, Platform&) {}
void save_backup_command(Station&, Platform&) {}
void zero_memory(Station&, Platform&) {}

}  // namespace qeva
