// The TNC's replies during a command exchange, told apart from the monitored packets that the
// TNC goes on printing meanwhile: a packet is held for the receive loop, never taken as a reply.
// Replies: "cmd:", "was QQ0OWN", "?EH", an echo; a packet: QQ2BBB>QEVA,RELAY*:!3859.11N/...
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;
struct TncState;

// Monitored lines kept at most; past it the oldest give way.
constexpr size_t kMaxHeldLines = 1000;

// A line the receive loop takes as a packet: a source call of 3 to 9 characters before the
// first ">" from column 4 and a ":" from column 7 on (a TNC prompt glued to the front does
// not count), or a text-mode report "QEVA DE ...".
bool is_monitored_line(std::string_view line);
// Keeps a monitored line (any prompt glued to its front removed) for the receive loop.
void hold_line(TncState& tnc, std::string_view line);
// The oldest held line, removed; "" when none is held.
std::string take_held_line(TncState& tnc);

// One exchange of commands and replies. A reply ends at a line end or at once at a prompt
// that arrives without one; empty lines and monitored packets do not count. Once a wait has
// run out the TNC counts as silent: the rest of the exchange, and later exchanges until the
// TNC sends a line again, take what is there without waiting.
class TncExchange {
public:
    TncExchange(Station& st, Platform& pf);
    // The next reply within limit_seconds; when none comes, what arrived without a line end
    // ("" when nothing), which stays buffered in case it is the start of a packet.
    std::string reply(double limit_seconds);

private:
    Station& st_;
    Platform& pf_;
    bool may_wait_;
};

// Empties the TNC's input: what waits on the port (at most max_reads reads of at most chunk
// bytes, chunk 0 meaning all that waits) and the receive buffer. Monitored packets among the
// complete lines are held; everything else, with any partial line, is dropped.
void set_aside_tnc_input(Station& st, int max_reads, int chunk);
// Holds the monitored packets among the complete lines of `text` (a terminal's output,
// collected in `partial` across calls; at most a line's worth of it is kept).
void hold_monitored_lines(TncState& tnc, std::string& partial, std::string_view text);

}  // namespace qeva
