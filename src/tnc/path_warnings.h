// The warnings run before every transmission about aliases in the unproto path.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void path_warnings(Station& st, Platform& pf);
// After a transmission: warns when no digipeater was heard repeating the own packet.
void digipeat_check(Station& st, Platform& pf);

}  // namespace qeva
