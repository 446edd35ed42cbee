// State kept by the packet decoders between packets (alerts, flags, symbol table).
#pragma once
#include <string>

namespace qeva {

struct DecodeState {};

}  // namespace qeva
