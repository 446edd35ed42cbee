// The receive pipeline: an accepted packet's information field classified, handed to the
// decoders one by one, and each decoder's result applied (the line's label, the record stored
// over its station, the heard entry's new text and its alert).
// Example line: QQ2BBB>QEVA,RELAY*:@092345/3859.11N/07629.11W>090/045/comment
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Classifies the field and applies what its decoder found. The record to store is left in the
// store buffer with the store request raised; the receive loop stores it after the line.
void decode_information_field(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
