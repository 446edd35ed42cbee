// The operator's digipeater path commands: the unproto path, the saved paths and the list of
// digipeaters heard.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// The unproto path dialogue.
void unproto_path_command(Station& st, Platform& pf);
// The saved digipeater paths.
void saved_paths_command(Station& st, Platform& pf);
// D with no station hooked.
void digipeater_list(Station& st, Platform& pf);

}  // namespace qeva
