// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/nmea_input.h"

namespace qeva {

void decode_nmea_sentence(Station&, Platform&, const std::string&, int, const std::string&,
                          std::string&) {}

}  // namespace qeva
