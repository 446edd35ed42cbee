// The status line on the top rows, redrawn by whatever changes what it shows. Defined by the
// status line's owner (screens/status_line.cpp). A redraw called upward until the screens
// refresh from marks of what changed; scripts/check-hooks lists it as still to go.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void redraw_status_line(Station& st, Platform& pf);

}  // namespace qeva
