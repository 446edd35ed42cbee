// Received object reports: rewritten into a time-stamped report from a station named after
// the object, tagged with the sender's call in record columns 76-80.
// Example information field, from QQ2BBB: ACCIDENT *092345/3859.11N/07629.11W>Car fire
#pragma once

#include "tnc/packet.h"

namespace qeva {

// Only for a symbol table "/" at information column 26; otherwise the line stays as it is and
// false is returned. Sets the object's name as the call key and moves the colon column.
bool rewrite_object_report(PacketLine& p);

}  // namespace qeva
