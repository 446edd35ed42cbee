// The texts of the harness's dump kinds: tables, port transcripts, the screen's text shadow,
// the tone log and a few loop and display facts.
#pragma once
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace qeva {

struct Station;
struct Platform;
class Screen;

// Entries 0 to the count index, each exactly 80 (stations) or 120 (heard) characters a line.
std::string dump_stations(const Station& st);
std::string dump_heard(const Station& st);
// Path texts of heard entries 1 to the count index, 80 characters a line.
std::string dump_paths(const Station& st);
// Printable ASCII as it is, CR as "\r" and a line end, any other byte as "\xHH".
std::string dump_port_transcript(const std::string& bytes);
// The text shadow of the display page: one 80-character line per text row, as UTF-8.
std::string dump_screen(const Screen& screen);
// "START HZ TICKS" per tone; START in seconds with three decimals.
std::string dump_tones(const std::vector<Tone>& tones);
// "name=value" lines: display facts, error bookkeeping, screen and port names, the run time.
std::string dump_state(const Station& st, const Screen& screen);
// "name=value" lines of the keyboard side: screen name, hooked station, view and cursor, text
// rows, on-screen help item, NETCON and the operating mode.
std::string dump_ui(const Station& st);
// The list screens and station commands: offsets, list cursor row, special indices, marks,
// the symbol filter, and the send state of entries marked "+" or "_".
std::string dump_lists(const Station& st, const Screen& screen);

}  // namespace qeva
