// Reception: the receive loop over the lines waiting from the TNC, and the handling of one line
// from the view ring through the header parse to the decoders and the store steps.
#pragma once
#include <string>

#include "tnc/header_parse.h"
#include "tnc/line_reader.h"
#include "tnc/traffic_line.h"
#include "tnc/view_ring.h"

namespace qeva {

struct Station;
struct Platform;

// The receive loop: runs until the TNC port has no more waiting characters.
void tnc_receive(Station& st, Platform& pf);
// Handles one line: filters, header parse, station lookup and the decoders. Returns a second
// line the handling produced (an ARNAV waypoint), "" when none.
std::string handle_line(Station& st, Platform& pf, std::string line);

}  // namespace qeva
