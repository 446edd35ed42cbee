// Driving the TNC: opening the ports, the initialisation sequence, sending lines and commands,
// the pauses, command mode, the beacons sent in command mode and the restore at quit.
#pragma once
#include <string>
#include <string_view>

#include "tnc/hsp_switch.h"
#include "tnc/tnc_ports.h"
#include "tnc/tnc_terminal.h"

namespace qeva {

struct Station;
struct Platform;

constexpr char kAttention = '\x03';  // control-C: the TNC's command-mode character

void initialise_tnc(Station& st, Platform& pf);
// Send line: text + CR to the TNC in converse mode (dual-port forms on a KAM).
void send_line(Station& st, Platform& pf, std::string_view text);
// One TNC command: the text and a carriage return.
void send_command(Station& st, Platform& pf, std::string_view text);
// Waits without reading; pauses below 0.1 s are stretched on slow TNC links. Returns the
// seconds actually waited.
double pause(Station& st, Platform& pf, double seconds);
void plain_pause(Station& st, Platform& pf, double seconds);
// The factor for pauses below 0.1 s at the TNC baud text.
int pause_factor(const std::string& baud_text);
void enter_command_mode(Station& st, Platform& pf);
// A plain-text (AMTOR) transmission: a carriage return, the line and a carriage return, then
// the attention character with T (transmit) and with E (end of transmission).
void send_plain_text(Station& st, Platform& pf, std::string_view line);
// The own beacon text sent through command mode, and its plain-text form for AMTOR.
void command_mode_beacon(Station& st, Platform& pf);
void amtor_beacon(Station& st, Platform& pf);
// Quit-time hand-back of the TNC (in command mode already): its own beacon every `every`
// ("" means 120; 120 on a KAM becomes 20 minutes), the lines of SYSTEM\RESTORE.TNC after its
// heading, and line feeds on. False when the restore file is missing.
bool restore_tnc(Station& st, Platform& pf, std::string every);
// Discards everything the TNC has sent and any partly received line; monitored packets
// among it are held for the receive loop.
void flush_tnc_input(Station& st, Platform& pf);

}  // namespace qeva
