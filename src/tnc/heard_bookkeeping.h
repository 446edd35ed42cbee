// Heard bookkeeping for an accepted packet: heard entry, path text, direct mark, hourly count.
#pragma once
#include <string>

namespace qeva {

struct Station;

void heard_bookkeeping(Station& st, const std::string& call_key, const std::string& line,
                       int colon, int src_end);

}  // namespace qeva
