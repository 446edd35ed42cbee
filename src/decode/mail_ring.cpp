// Placeholder body: replaced by the messages code.
#include "decode/mail_ring.h"

namespace qeva {

void store_mail(Station&, Platform&, const std::string&, int, const std::string&,
                const std::string&) {}

}  // namespace qeva
