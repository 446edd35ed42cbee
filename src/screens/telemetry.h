// The telemetry page ("TLM" screen): the newest telemetry reports of the beacon log as a scaled
// table under the names, units, equations and bit senses of the newest definition messages.
// Example report: T#005,199,000,255,073,123,01101001 ; definition: PARM.Battery,Btemp,Air
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The telemetry page ("TLM" screen); `clear` starts it on a fresh page.
void telemetry_page(Station& st, Platform& pf, bool clear);

// The field at pos of a comma-separated list, moving pos past its ","; the last field again
// and again once there is no further ",". A "{" and message number at the end are not part of
// the list.
std::string next_list_field(const std::string& list, int& pos);

}  // namespace qeva
