// Placeholder bodies: replaced by the subsystem's real code.
#include "screens/nws_files.h"

namespace qeva {

void load_nws_sites(Station&, Platform&) {}
void load_weather_file(Station&, Platform&) {}

}  // namespace qeva
