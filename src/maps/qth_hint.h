// The hint shown on the map while the own position has not been set yet.
#pragma once

namespace qeva {

struct Station;
struct Platform;

void draw_qth_hint(Station& st, Platform& pf);

}  // namespace qeva
