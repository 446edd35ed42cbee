// Compressed reports: the position, course and speed packed into the six destination characters
// and information columns 2-7, unpacked into an ordinary time-stamped report line.
// Example line: QQ2BBB>Q5PS6U,RELAY*:\x1c`KKDZm   (information column 1 is character 28)
#pragma once
#include <string>
#include <string_view>

#include "tnc/packet.h"

namespace qeva {

// The symbol of a known station that sends none: its SSID's default from the SSID symbol
// table, or the one it announced in its heard record (null when none) as "{x}". An unknown
// station or the own one gets ".".
char default_symbol(std::string_view call_key, std::string_view ssid_symbols, const std::string* heard);
// Rewrites a compressed report using the 6 destination characters after ">", stamped with the
// own time stamp and given the symbol.
void decode_compressed_report(PacketLine& p, std::string_view dest6, std::string_view own_stamp, char symbol);

}  // namespace qeva
