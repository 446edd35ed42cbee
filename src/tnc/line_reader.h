// Read TNC line: the text up to the next carriage return from the TNC's receive buffer, within
// a time limit.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The longest line a TNC monitors (a full header with eight digipeaters and a 256-byte
// information field stays well below it). Input without a carriage return is cut into lines
// of this length, so a port that never sends one cannot fill memory.
constexpr size_t kMaxTncLine = 512;

// The line without its carriage return and without leading control characters (character 2,
// the navigation receiver's mark, stays). When the limit passes first, the whole buffer; when
// kMaxTncLine bytes come without a carriage return, those bytes.
std::string read_tnc_line(Station& st, Platform& pf, double limit_seconds);

}  // namespace qeva
