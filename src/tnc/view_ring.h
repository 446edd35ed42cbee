// The view ring of the last 13 lines read from the TNC and the VIEW screen that shows them.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// Stores the line at the write index, which then advances and wraps.
void put_in_view_ring(Station& st, const std::string& line);
// The ring's lines, oldest first.
std::string view_ring_line(const Station& st, int age);
// Makes VIEW the current screen; from the V key the ring is listed too.
void view_screen(Station& st, Platform& pf, bool from_key);
// On the VIEW screen: the box that marks the newest line as one taken by a decoder.
void view_activity_box(Station& st, Platform& pf);
// On the VIEW screen, a new line scrolls in at the bottom.
void view_scroll_line(Station& st, Platform& pf, const std::string& line);

}  // namespace qeva
