// The telemetry page ("TLM" screen): the newest telemetry reports of the beacon log as a scaled
// table under the names, units, equations and bit senses of the newest definition messages.
// Example report: T#005,199,000,255,073,123,01101001 ; definition: PARM.Battery,Btemp,Air
// `telemetry_page` is declared with the decoders' hooks, since a new report redraws the page.
#pragma once
#include <string>

#include "decode/decode_hooks.h"

namespace qeva {

// The field at pos of a comma-separated list, moving pos past its ","; the last field again
// and again once there is no further ",". A "{" and message number at the end are not part of
// the list.
std::string next_list_field(const std::string& list, int& pos);

}  // namespace qeva
