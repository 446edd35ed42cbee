// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/grid_report.h"

namespace qeva {

void set_own_grid_report(Station&, Platform&) {}

}  // namespace qeva
