// What the header parse asks of the subsystems above it: the own schedules' answer to hearing
// the own packet digipeated, and the DGPS relay of correction packets.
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
