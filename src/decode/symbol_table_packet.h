// A packet that replaces the SSID symbol table: "!QEVA1<" and 17 symbol characters.
// Example information field: !QEVA1<->vjkfsuy'ORTXWb#
#pragma once

#include "tnc/packet.h"

namespace qeva {

struct Station;

// True when the information field was such a packet and the table was replaced.
bool symbol_table_packet(Station& st, const PacketLine& p);

}  // namespace qeva
