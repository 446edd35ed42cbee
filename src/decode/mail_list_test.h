// The DX-cluster mail-list line test for unheaded cluster lines arriving on the TNC port.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Whether the line is a cluster mail-list line; a taken line is handled no further.
bool mail_list_line_test(Station& st, Platform& pf, const std::string& text);

}  // namespace qeva
