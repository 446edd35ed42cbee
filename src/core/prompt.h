// The prompt rows at the bottom of the screen: menu prompt (row R), messages (row R-1), typed
// input (row R-2), each framed by a one-pixel box in a signal colour.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qeva {

struct Station;
struct Platform;

// Frames text row `row` (pixel columns 0..639) in the colour.
void frame_row(Station& st, Platform& pf, int row, int colour);
// Menu prompt: " " + text + " ? _" on row R framed yellow; waits up to 20 s for one key
// (upper-cased); Enter or time-out gives "". The key is also the last command.
std::string menu_prompt(Station& st, Platform& pf, std::string_view text);
// Input prompt: blanks row R-2, frames it yellow, cursor at column 2.
void input_prompt(Station& st, Platform& pf);
// Asks a question on row R-2 and reads the typed answer (printable keys, Backspace, Enter; Esc
// gives "", or leaves a dialogue, below). The answer is echoed after the question. An operator who walks away gets "" after
// limit_seconds; a limit of 0 waits until the program is asked to quit.
constexpr double kAskLimit = 600;
std::string ask(Station& st, Platform& pf, std::string_view question,
                double limit_seconds = kAskLimit);
// Reads a typed answer on row R-2 from the column, over whatever the row shows: the answer, or
// nothing for Esc, a time-out or a quit request.
std::optional<std::string> read_answer_at(Station& st, Platform& pf, int col,
                                          double limit_seconds = kAskLimit);
void clear_input_prompt(Station& st, Platform& pf);
void show_message(Station& st, Platform& pf, std::string_view text, int colour);
// Waits for one key up to the time limit (a serial mouse click counts): upper-cased, Enter or
// time-out gives "". The key is also the last command. Idles between looks.
std::string wait_for_key(Station& st, Platform& pf, double limit_seconds);
// A dialogue of several questions (typed answers and one-key choices): Esc at any of them
// leaves the whole dialogue, where outside a dialogue it is an empty answer. run_dialogue runs
// body; when the operator leaves it, the prompt rows are put back as they were before it and
// the result is false, so the caller keeps nothing of it (a dialogue inside another one leaves
// the outer one too). Enter keeps taking each question's default.
bool run_dialogue(Station& st, Platform& pf, const std::function<void()>& body);
// A short beep (BASIC's BEEP).
void beep(Station& st, Platform& pf);

}  // namespace qeva
