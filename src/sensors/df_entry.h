// Hand entry of the own DF bearing or signal report and of power, height and gain.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// INPUTS DF-brg/sig: entered and stored for the own station.
void df_entry(Station& st, Platform& pf);
// INPUTS PwrHtGain.
void phg_entry(Station& st, Platform& pf);

}  // namespace qeva
