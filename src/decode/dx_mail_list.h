// The DX-cluster mail list kept in the path texts.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Puts the mail list into descending order and forgets the duplicate marker.
void sort_mail_list(Station& st);

}  // namespace qeva
