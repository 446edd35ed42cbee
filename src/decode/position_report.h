// Position reports: untimed, time-stamped and grid-square forms assembled into an 80-character
// station record, and the store request that hands the record to the receive loop.
// Example information field: @092345/3859.11N/07629.11W>090/045/comment
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// Sets the latest text for the heard entry; produces a record when the report has a position.
void parse_position_report(Station& st, Platform& pf, PacketLine& p);
// Raises the pending store request for record (adding the station when it is new) and keeps
// the heard entry's time fresh when its text is unchanged.
void request_store(Station& st, Platform& pf, const PacketLine& p, const std::string& record,
                   const std::string& stamp, int comment_start, int alarm);

}  // namespace qeva
