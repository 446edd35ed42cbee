// The symbol chart: every symbol code drawn on a cleared text page.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Codes 33 to 125 in yellow on the text page, framed by a white box.
void show_symbol_chart(Station& st, Platform& pf);

}  // namespace qeva
