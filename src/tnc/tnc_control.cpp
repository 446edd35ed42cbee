// Placeholder bodies: replaced by the subsystem's real code.
#include "tnc/tnc_control.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void open_ports(Station&, Platform&) {}
void initialise_tnc(Station&, Platform&) {}
void send_line(Station&, Platform&, std::string_view) {}
void pause(Station&, Platform&, double) {}
void plain_pause(Station&, Platform&, double) {}
void enter_command_mode(Station&, Platform&) {}
void hsp_switching(Station&, Platform&) {}
void restore_tnc(Station&, Platform&) {}
void flush_tnc_input(Station&, Platform&) {}
int tnc_waiting(Station&) { return 0; }
int sensor_waiting(Station&) { return 0; }
}  // namespace qeva
