// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/dx_screens.h"

namespace qeva {

void show_dx_station_list(Station&, Platform&) {}
void select_dx_spot_filter(Station&, Platform&) {}

}  // namespace qeva
