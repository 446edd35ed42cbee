// Placeholder bodies: replaced by the NMEA input code.
#include "sensors/tnc_port_sentences.h"

#include "tnc/tnc_hooks.h"

namespace qeva {

bool tnc_port_sentence(Station&, Platform&, const std::string&) { return false; }
void relay_dgps(Station&, Platform&, const std::string&, int) {}
void clear_displaced_report(Station&) {}
void store_displaced_report(Station&, Platform&) {}
void store_merged_gps_report(Station&, Platform&) {}

}  // namespace qeva
