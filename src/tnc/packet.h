// One accepted monitored line as the decoders see it: the line (rewritten in place by some
// decoders) and the header values of the header parse.
#pragma once
#include <string>

namespace qeva {

struct PacketLine {
    std::string line;      // at most 128 characters as received
    int colon = 0;         // colon column: the ":" that ends the header
    std::string call_key;  // source call padded to 10 (an object's name after its rewrite)
    int src_end = 0;       // column of the last character of the source call
    std::string dest2;     // the destination's first two characters
    int accept = 0;        // 0 reject, 1 accept, 99 compressed report
    bool any_table = false;  // an object of today's forms: any symbol table or overlay
    // A call key the station table did not hold when it was searched, and the table's add
    // count then: while that count stands, the search need not be repeated for this line.
    std::string missing_key;
    unsigned missing_adds = 0;
};

}  // namespace qeva
