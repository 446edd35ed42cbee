// Placeholder bodies: replaced by the subsystem's real code.
#include "tnc/digipeater_paths.h"

namespace qeva {

void unproto_path_command(Station&, Platform&) {}
void saved_paths_command(Station&, Platform&) {}
void digipeater_list(Station&, Platform&) {}

}  // namespace qeva
