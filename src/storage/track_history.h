// The track history: the track buffer written out to the HSTS folder.
#pragma once

namespace qeva {

struct Station;
struct Platform;

}  // namespace qeva
