// A packet that replaces the SSID symbol table: "!QEVA1<" and 17 symbol characters.
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;

// True when the information field was such a packet and the table was replaced.
bool symbol_table_packet(Station& st, const PacketLine& p);

}  // namespace qeva
