// The ARNAV navigation receiver: a block of data lines announced by character 2, turned into
// a position report. The block arrives on the TNC port or inside a packet, e.g.
//   \x02AN 38 59 12 ...   then lines such as "BW 076 43 21", "C090", "D005", "@b 01234"
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// The fields of one block as its lines give them.
struct ArnavFields {
    std::string lat = "0000.00N";
    std::string lon;            // the previous block's longitude until a "B" line
    std::string course, speed;  // empty until given
    std::string altitude;       // "/A=0" + five characters, or empty
    std::string waypoint;       // a waypoint's own report line, or empty
};

// Reads one ARNAV line (a leading line feed already gone) into the fields.
void arnav_line(ArnavFields& f, const std::string& line);
// Rewrites the line from column offset+1 into a position report from the block that follows
// on the TNC port (at most 2 seconds or 32 lines); a waypoint line comes back in `waypoint`.
void parse_arnav(Station& st, Platform& pf, std::string& line, int offset, std::string& waypoint);
// A packet whose information field begins with character 2: the sender's ARNAV data. Returns
// the waypoint line, a second line to handle after this one ("" when none).
std::string arnav_decode(Station& st, Platform& pf, PacketLine& p);
// A TNC-port line beginning with character 2 (GPS through the TNC port): the own station's
// ARNAV data, returned as a received line of the own call to be decoded; the waypoint line
// goes to `waypoint`.
std::string own_arnav_line(Station& st, Platform& pf, const std::string& line, std::string& waypoint);

}  // namespace qeva
