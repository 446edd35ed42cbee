// The heard entry's latest text and the new-text alert (beacon log, Morse, tone).
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Runs when the heard-update flag is up and the heard entry is not the own station's.
// heard_key is the call key of the station the packet came from; received_length the line's
// length as it arrived.
void heard_table_update(Station& st, Platform& pf, const PacketLine& p,
                        const std::string& heard_key, int received_length);

}  // namespace qeva
