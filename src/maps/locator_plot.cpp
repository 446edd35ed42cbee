// Placeholder bodies until the locators draw their lattices and read-out.
#include "maps/locator_plot.h"

namespace qeva {

void cap_overlay(Station&, Platform&) {}
void grid_square_plot(Station&, Platform&) {}
void locator_readout(Station&, Platform&) {}

}  // namespace qeva
