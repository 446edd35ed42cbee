// Reception: reading monitored lines, the view ring, the header parse and the store steps.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

std::string read_tnc_line(Station& st, Platform& pf, double limit_seconds);
// The receive loop: runs until the TNC port has no more waiting characters.
void tnc_receive(Station& st, Platform& pf);
void handle_line(Station& st, Platform& pf, std::string line);
void show_traffic_line(Station& st, Platform& pf, int column, const std::string& text);
void view_screen(Station& st, Platform& pf, bool from_key);

}  // namespace qeva
