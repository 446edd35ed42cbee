// DX-cluster spots carried in received packets while the DX-cluster mode is on.
// Example line: DX de QQ1AB:     14025.0  QQ9ZZZ       FN31 hello                     1234Z
#pragma once
#include <string>

#include "tnc/packet.h"

namespace qeva {

struct Station;
struct Platform;

// What a cluster line gave: the record to store over the current entry (a located spot or
// user), whether the heard entry's text stays as it is (a spot or bulletin), and a new user's
// label for the line.
struct ClusterLine {
    bool store = false;
    std::string record;
    bool heard_update_off = false;
    const char* disposition = nullptr;
};

// Decodes a cluster line: the mail ring, the beacon log, the spot's print and Morse; a located
// spot or user becomes the current station entry (added when new).
ClusterLine decode_cluster_line(Station& st, Platform& pf, PacketLine& p);

}  // namespace qeva
