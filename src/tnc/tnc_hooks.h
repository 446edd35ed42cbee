// Events the header parse meets that subsystems above it own: our own packet heard back through
// a digipeater (the own schedules answer it), and a DGPS correction packet (the GPS takes it).
// They are hooks because the event is found here, in the middle of a line's header, and the
// answer belongs to a higher folder; nothing is handed back.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Position and beacon intervals restart at the maximum period (transmit/own_digipeated.cpp).
void own_packet_digipeated(Station& st, Platform& pf);
// Relays a DGPS correction packet to the GPS on the sensor port (sensors/tnc_port_sentences.cpp).
void relay_dgps(Station& st, Platform& pf, const std::string& line, int colon);

}  // namespace qeva
