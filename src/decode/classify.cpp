// Placeholder bodies: replaced by the subsystem's real code.
#include "decode/classify.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void decode_information_field(Station&, Platform&, PacketLine&) {}
void convert_text_mode_line(Station&, std::string&) {}
void decode_compressed_report(Station&, Platform&, PacketLine&, const std::string&) {}
}  // namespace qeva
