// Hand entry of the own DF bearing or signal report and of power, height and gain.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// INPUTS DF-brg/sig: entered and stored for the own station.
void df_entry(Station& st, Platform& pf);
// The DF bearing entry on a working record (the report editor's DF symbol); the caller stores.
void enter_df_bearing(Station& st, Platform& pf, std::string& record);
// INPUTS PwrHtGain.
void phg_entry(Station& st, Platform& pf);

}  // namespace qeva
