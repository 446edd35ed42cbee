// Placeholder body: replaced by the digipeater-path code.
#include "tnc/path_warnings.h"

namespace qeva {

void path_warnings(Station&, Platform&) {}
void digipeat_check(Station&, Platform&) {}

}  // namespace qeva
