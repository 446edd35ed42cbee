// Outgoing messages: composing a line, the message pass that sends each addressee's first
// unacknowledged line on a growing retry schedule, and erasing lines. Example: "hi" to QQ2BBB as
// the fourth line goes out as "QQ2BBB   :hi    {4"; bulletins ("BLN" + a character) go out
// the same way but are never acknowledged.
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
// Removes at most one line: the first acknowledged one; unless `compose_only`, otherwise the
// oldest unacknowledged message, otherwise (only bulletins left) the first bulletin. True when
// a line was removed.
bool erase_line(Station& st, Platform& pf, bool compose_only);
// Removes outgoing line n; the later lines move up with their schedules.
void delete_outgoing_line(Station& st, Platform& pf, int n);

}  // namespace qeva
