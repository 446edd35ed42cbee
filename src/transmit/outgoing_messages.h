// Outgoing messages: composing one and erasing a line of the outgoing list.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// S: compose a message.
void compose_message(Station& st, Platform& pf);
// Sends the outgoing lines that are due. `selection` is "" (automatic: from the transmit cycle,
// after composing, after an acknowledgement), "M" (messages only) or "U" (bulletins only).
void message_pass(Station& st, Platform& pf, const std::string& selection);
// Midnight (transmit cycle): every slot's retry time becomes its retry interval.
void outgoing_midnight_reset(Station& st);
// A query was heard: each slot i due later than `after` is due at after + 2 x i x time_unit.
void outgoing_bring_forward(Station& st, double after, double time_unit);
// E: erase a line on the messages screen.
void erase_message_line(Station& st, Platform& pf);

}  // namespace qeva
