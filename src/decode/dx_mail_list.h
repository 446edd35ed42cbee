// The DX-cluster mail list kept in the path texts, newest (greatest) line first.
#pragma once

namespace qeva {

struct Station;

// Puts the mail-list lines into descending text order.
void sort_mail_list(Station& st);

}  // namespace qeva
