// The direction-finding unit on the sensor port and the own beam heading.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Reads one bearing into the pending store buffer.
void read_df_bearing(Station& st, Platform& pf, double elapsed_seconds);
// Hourly: cancels an own beam heading older than three hours.
void expire_beam_heading(Station& st, Platform& pf);

}  // namespace qeva
