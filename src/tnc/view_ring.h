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
// The colour a line shows on the VIEW screen, by what the program made of it: green a stored
// position, magenta an object, cyan a message, yellow the own packet heard back, red a line
// rejected (not for the network, no header, too long), white anything else.
// `stored`: the line left a record to store.
int view_result_colour(const std::string& disposition, const std::string& line, bool stored);
// After a line has been handled: its ring slot takes the colour of its result, and on the VIEW
// screen the line just scrolled in is drawn again in it.
void show_view_result(Station& st, Platform& pf);
// Makes VIEW the current screen; from the V key the ring is listed too.
void view_screen(Station& st, Platform& pf, bool from_key);
// On the VIEW screen: the box that marks the newest line as one taken by a decoder.
void view_activity_box(Station& st, Platform& pf);
// On the VIEW screen, a new line scrolls in at the bottom.
void view_scroll_line(Station& st, Platform& pf, const std::string& line);

}  // namespace qeva
