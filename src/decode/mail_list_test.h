// The DX-cluster mail-list line test: a line of the cluster's mail directory is kept in the heard
// table's path texts (which hold no digipeater paths in the DX-cluster mode).
// Example line:   123  1.2K QQ5XYZ     QQ1AB  21-Dec 1234Z Meeting on 40 m
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Whether the line is a cluster mail-list line; a taken line is stored once and handled no
// further. Columns count from the first character of text.
bool mail_list_line_test(Station& st, Platform& pf, const std::string& text);

}  // namespace qeva
