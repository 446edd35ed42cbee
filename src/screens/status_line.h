// The status line on the top rows (transmit countdowns, clock, tracking and mode notices) and
// the channel-load figure on the bottom row.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Seconds to go as at most two characters: "45", "3m", ">9"; an overdue time shows its digits
// without the sign.
std::string countdown_text(long seconds);

// Redraws the status line with its transmit countdowns. Run by the periodic tasks after the
// transmit scheduler, and after the DOS shell.
void refresh_status_line(Station& st, Platform& pf);
// Takes one channel-load sample: lines received since the last sample, each counted as two
// seconds of channel time; a busy channel is shown on the bottom row. Restarts the count.
void sample_channel_load(Station& st, Platform& pf);

}  // namespace qeva
