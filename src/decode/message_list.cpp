// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/message_list.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void message_list_hour_tick(Station&, Platform&) {}

}  // namespace qeva
