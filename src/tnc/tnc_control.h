// The serial ports and the TNC: opening, initialisation, sending lines, command mode, HSP
// switching, the TNC terminal and the restore at quit.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

void open_ports(Station& st, Platform& pf);
void initialise_tnc(Station& st, Platform& pf);
// Send line: text + CR to the TNC in converse mode (dual-port forms on a KAM).
void send_line(Station& st, Platform& pf, std::string_view text);
void pause(Station& st, Platform& pf, double seconds);
void plain_pause(Station& st, Platform& pf, double seconds);
void enter_command_mode(Station& st, Platform& pf);
void hsp_switching(Station& st, Platform& pf);
void restore_tnc(Station& st, Platform& pf);
void flush_tnc_input(Station& st, Platform& pf);
// Bytes waiting on the TNC / sensor port (0 when the port is not open).
int tnc_waiting(Station& st);
int sensor_waiting(Station& st);

}  // namespace qeva
