// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/latest_list.h"

namespace qeva {

void show_heard_activity(Station&, Platform&, int) {}

}  // namespace qeva
