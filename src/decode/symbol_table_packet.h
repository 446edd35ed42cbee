// A packet that replaces the SSID symbol table: "!QEVA1<" and 17 symbol characters.
// Example information field: !QEVA1<->vjkfsuy'ORTXWb#
#pragma once

#include <string>

#include "tnc/packet.h"

namespace qeva {

// The new table's 17 symbols when the information field is such a packet, else "".
std::string symbol_table_packet(const PacketLine& p);

}  // namespace qeva
