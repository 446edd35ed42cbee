// The operator's object commands: a new own object at the map cursor and killing the hooked one.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// INPUTS AddOBJ on the map screen.
void add_object_at_cursor(Station& st, Platform& pf);
// K with a hooked own object: mark it killed and redraw.
void kill_hooked_object(Station& st, Platform& pf);

}  // namespace qeva
