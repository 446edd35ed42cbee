// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/object_commands.h"

namespace qeva {

void add_object_at_cursor(Station&, Platform&) {}
void kill_hooked_object(Station&, Platform&) {}

}  // namespace qeva
