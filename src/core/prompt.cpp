// Placeholder bodies: replaced by the subsystem's real code.
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void frame_row(Station&, Platform&, int, int) {}
std::string menu_prompt(Station&, Platform&, std::string_view) { return {}; }
void input_prompt(Station&, Platform&) {}
std::string ask(Station&, Platform&, std::string_view) { return {}; }
void clear_input_prompt(Station&, Platform&) {}
void show_message(Station&, Platform&, std::string_view, int) {}
std::string wait_for_key(Station&, Platform&, double) { return {}; }
void beep(Station&, Platform&) {}
}  // namespace qeva
