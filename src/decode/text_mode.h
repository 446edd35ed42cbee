// Position lines sent in a plain-text radio mode, rewritten into ordinary packet lines with the
// hemisphere letters restored.
// Example line: QEVA DE QQ2BBB9/092345/3859.11'07629.11(>hello
//   becomes     QQ2BBB-9>QEVA:@092345z3859.11N/07629.11W>hello
#pragma once
#include <string>
#include <string_view>

namespace qeva {

std::string convert_text_mode_line(std::string_view line);

}  // namespace qeva
