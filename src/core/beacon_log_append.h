// Appending a record to the beacon log buffer, rolling out the oldest when it is full.
#pragma once
#include <string>

namespace qeva {

struct Station;

// Raises the flush request when the records written last time have nearly all rolled out.
void append_beacon_log(Station& st, const std::string& record);

}  // namespace qeva
