// Messages on the air: an information field whose column 10 is ":" names its addressee in
// columns 1-9. Example: "QQ2BBB>QEVA,RELAY*:QQ0OWN   :Hello{3" is line 3 from QQ2BBB to
// QQ0OWN, answered "QQ2BBB   :ack3". Lines to this station are stored and acknowledged,
// acknowledgements release the next own line, bulletins ("BLN" + a character) go to the
// bulletin list and the rest to the mail ring.
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// The addressee as received: information column 1 up to the first blank at or after column 3,
// at most 9 characters, upper-cased.
std::string received_addressee(const std::string& line, int colon);

// Stores, answers or forwards the message; returns the line's label ("Msg:" or a duplicate
// notice).
std::string decode_message(Station& st, Platform& pf, PacketLine& p);
// A line to this station that is neither a query nor an acknowledgement nor a rejection;
// returns the line's label.
std::string message_received(Station& st, Platform& pf, const PacketLine& p);
// ":ack" + number from `sender`: marks the first matching own line and releases the next one
// to the same addressee. A number that matches no line changes nothing.
void acknowledgement_received(Station& st, Platform& pf, const std::string& sender,
                              const std::string& number);

}  // namespace qeva
