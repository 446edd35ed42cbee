// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/df_reader.h"

#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void read_df_bearing(Station&, Platform&, double) {}
void expire_beam_heading(Station&, Platform&) {}

}  // namespace qeva
