// Placeholder bodies: replaced by the subsystem's real code.
#include "transmit/queries.h"

namespace qeva {

void respond_to_query(Station&, Platform&, const std::string&, int, int) {}
void weather_query(Station&, Platform&) {}
void send_pending_query(Station&, Platform&) {}

}  // namespace qeva
