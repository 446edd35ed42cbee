// Outgoing messages: composing one and erasing a line of the outgoing list.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// S: compose a message.
void compose_message(Station& st, Platform& pf);
// E: erase a line on the messages screen.
void erase_message_line(Station& st, Platform& pf);

}  // namespace qeva
