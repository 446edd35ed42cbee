// Placeholder bodies: replaced by the subsystem's real code.
#include "storage/backup.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void load_backup(Station&, Platform&, const std::string&) {}

}  // namespace qeva
