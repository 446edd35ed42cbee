// Placeholder bodies: replaced by the subsystem's real code.
#include "sensors/df_entry.h"

namespace qeva {

void df_entry(Station&, Platform&) {}
void phg_entry(Station&, Platform&) {}
void enter_df_bearing(Station&, Platform&, std::string&) {}

}  // namespace qeva
