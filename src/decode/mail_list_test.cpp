// Placeholder body: replaced by the DX-cluster code.
#include "decode/mail_list_test.h"

namespace qeva {

bool mail_list_line_test(Station&, Platform&, const std::string&) { return false; }

}  // namespace qeva
