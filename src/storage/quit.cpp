// Until the backup and restore steps arrive, quitting only ends the loop.
#include "storage/quit.h"

#include "core/station.h"

namespace qeva {

void quit_command(Station& st, Platform&) { st.loop.quit = true; }

}  // namespace qeva
