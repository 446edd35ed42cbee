// Placeholder bodies: replaced by the subsystem's real code.
#include "tnc/tnc_receive.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

std::string read_tnc_line(Station&, Platform&, double) { return {}; }
void tnc_receive(Station&, Platform&) {}
void handle_line(Station&, Platform&, std::string) {}
void show_traffic_line(Station&, Platform&, int, const std::string&) {}
void view_screen(Station&, Platform&, bool) {}
}  // namespace qeva
