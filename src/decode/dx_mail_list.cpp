// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/dx_mail_list.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void sort_mail_list(Station&) {}

}  // namespace qeva
