// Read TNC line: the text up to the next carriage return from the TNC's receive buffer, within
// a time limit.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The line without its carriage return and without leading control characters (character 2,
// the navigation receiver's mark, stays). When the limit passes first, the whole buffer.
std::string read_tnc_line(Station& st, Platform& pf, double limit_seconds);

}  // namespace qeva
