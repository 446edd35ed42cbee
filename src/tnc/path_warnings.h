// The warnings run before every transmission about aliases in the unproto path that load a
// shared channel needlessly, and the check afterwards that a digipeater repeated the packet.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

enum class PathWarning { None, EchoOnHf, GateOnHf, GateOnVhf };

// Which warning a path draws: ECHO anywhere on HF; GATE on HF unless the path begins with it;
// GATE anywhere on VHF, or from column 18 on with a KAM.
PathWarning path_warning_kind(const std::string& path, bool hf, bool kam);
// Notes the time of the transmission about to be made and shows the warning, if any.
void path_warnings(Station& st, Platform& pf);
// After a transmission: warns when no digipeater was heard repeating the own packet.
void digipeat_check(Station& st, Platform& pf);

}  // namespace qeva
