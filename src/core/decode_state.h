// State kept by the packet decoders: the per-packet heard-update flags and latest text, and the
// time of the last ping alert. (The SSID symbol table lives in the settings.)
#pragma once
#include <string>

namespace qeva {

struct DecodeState {
    // Raised while the heard entry's latest text is still to be rewritten for this packet;
    // the receive loop clears it before each line.
    bool heard_update = false;
    bool same_text = false;    // the latest text equals what the heard entry already holds
    std::string latest_text;   // the text the heard entry gets from column 18
    std::string comment_text;  // the stored report's stamp and comment, in storage kept for reuse
    bool pinged = false;       // a ping alert has sounded since start
    double last_ping = 0;      // seconds since midnight of that alert
};

}  // namespace qeva
