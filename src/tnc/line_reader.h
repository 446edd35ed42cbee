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
// A complete line also ends a silence of the TNC (TncState::silent).
std::string read_tnc_line(Station& st, Platform& pf, double limit_seconds);

// One complete line taken from the front of the buffer as read_tnc_line ends it (carriage
// return, or kMaxTncLine bytes without one); false, and nothing taken, when there is none.
bool take_buffered_line(std::string& buffer, std::string& line);
// Removes leading control characters other than character 2.
void drop_leading_controls(std::string& line);
// Appends what waits on the TNC port to the receive buffer, at most kMaxTncLine bytes.
void fill_receive_buffer(Station& st);

}  // namespace qeva
