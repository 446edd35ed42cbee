// The telemetry page ("TLM" screen).
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Draws the page; with clear unset it is drawn over itself.
void telemetry_page(Station& st, Platform& pf, bool clear);

}  // namespace qeva
