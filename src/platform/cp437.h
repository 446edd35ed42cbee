// Code page 437, the PC's character set: each code as a Unicode character, and cp437 text as UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qeva {

// The Unicode character the PC shows for a code (the graphic forms for 1-31 and 127; 0 is blank).
char32_t cp437_to_unicode(uint8_t code);
// UTF-8 encoding of one Unicode character.
void append_utf8(std::string& out, char32_t c);
// Code page 437 to UTF-8, for dumps.
std::string cp437_to_utf8(std::string_view text);

}  // namespace qeva
