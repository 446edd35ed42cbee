// BASIC-style text helpers with 1-based columns. They never read or write out of bounds: a column
// past the end reads as empty, so record and packet column arithmetic can be written as it reads.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

// MID$(s, start, len): len characters from 1-based column start; "" when start is past the end.
std::string mid(std::string_view s, int start, int len);
// MID$(s, start): everything from column start.
std::string mid(std::string_view s, int start);
std::string left(std::string_view s, int n);
std::string right(std::string_view s, int n);
// The same columns as mid and left, as a view into s for a comparison or an append on the spot:
// the view is valid only while s is.
// These small ones are read on every column of every line, so they are defined here, inline.
inline std::string_view mid_view(std::string_view s, int start, int len);
inline std::string_view mid_view(std::string_view s, int start);
inline std::string_view left_view(std::string_view s, int n);
inline std::string_view right_view(std::string_view s, int n);
inline std::string_view rtrim_view(std::string_view s);
// The character at 1-based column col, or '\0' when col is outside the text.
inline char at(std::string_view s, int col);
// MID$(s, start, len) = text as a statement: overwrites in place, never changes the length.
inline void set_mid(std::string& s, int start, std::string_view text);
inline void set_mid(std::string& s, int start, int len, std::string_view text);
// MID$(s, start, len) = STRING$(len, c): set_mid with len copies of c.
inline void fill_mid(std::string& s, int start, int len, char c);
// INSTR([start,] s, find): 1-based column of the first match at or after start, 0 when none.
// An empty find matches at start (when start is within the text), as in BASIC.
inline int instr(std::string_view s, std::string_view find);
inline int instr(int start, std::string_view s, std::string_view find);
// Numeric value: leading blanks skipped, then the leading number; a blank or any other character
// ends it ("38   " is 38, "5 " is 5, "12X" is 12); no number is 0.
double val(std::string_view s);
// Blank-padded or cut to exactly n characters.
std::string pad(std::string_view s, int n);
// pad(a + b + ..., n) built in one piece, for records assembled from several texts.
std::string pad_concat(int n, std::initializer_list<std::string_view> parts);
// out = pad_concat(n, parts) in out's own storage, for a record rebuilt in its slot on every line.
// No part may be a view into out.
void assign_pad_concat(std::string& out, int n, std::initializer_list<std::string_view> parts);
std::string rtrim(std::string_view s);
std::string ltrim(std::string_view s);
std::string trim(std::string_view s);
// The text as one line of a text file: CR and LF (which no received text holds) become blanks.
std::string one_line(std::string_view s);
std::string ucase(std::string_view s);
// ucase(s) == upper, without building the copy.
bool ucase_equals(std::string_view s, std::string_view upper);
std::string lcase(std::string_view s);
std::string space(int n);
std::string repeat(int n, char c);
// STR$: a leading blank when not negative ("-" otherwise), then the shortest decimal form with at
// most 7 significant digits, no "0" before the point, no trailing zeros: 0.125 -> " .125".
std::string number_text(double value);
// Whole number with leading zeros to the given width ("07"), the sign dropped.
std::string zero_pad(long value, int width);
inline int length(std::string_view s) { return static_cast<int>(s.size()); }

// The lines as the program writes text files: each followed by CR LF.
std::string join_crlf(const std::vector<std::string>& lines);

// ---- inline definitions of the column helpers above ----

inline std::string_view mid_view(std::string_view s, int start, int len) {
    if (start < 1) start = 1;
    if (len <= 0 || start > length(s)) return {};
    return s.substr(start - 1, len);
}

inline std::string_view mid_view(std::string_view s, int start) {
    if (start < 1) start = 1;
    if (start > length(s)) return {};
    return s.substr(start - 1);
}

inline std::string_view left_view(std::string_view s, int n) {
    if (n <= 0) return {};
    return s.substr(0, n);
}

inline std::string_view right_view(std::string_view s, int n) {
    if (n <= 0) return {};
    if (n >= length(s)) return s;
    return s.substr(s.size() - n);
}

inline std::string_view rtrim_view(std::string_view s) {
    size_t end = s.size();
    // Records end in long runs of blanks: those go eight at a time.
    constexpr uint64_t kEightBlanks = 0x2020202020202020;
    while (end >= 8) {
        uint64_t eight;
        std::memcpy(&eight, s.data() + end - 8, 8);
        if (eight != kEightBlanks) break;
        end -= 8;
    }
    while (end > 0 && s[end - 1] == ' ') --end;
    return s.substr(0, end);
}

inline char at(std::string_view s, int col) {
    if (col < 1 || col > length(s)) return '\0';
    return s[col - 1];
}

inline void set_mid(std::string& s, int start, int len, std::string_view text) {
    if (start < 1 || start > length(s) || len <= 0) return;
    int n = len;
    if (length(text) < n) n = length(text);
    if (length(s) - start + 1 < n) n = length(s) - start + 1;
    if (n <= 0) return;
    char* out = s.data() + (start - 1);
    const std::less<const char*> before;
    if (!before(text.data(), s.data() + s.size()) || !before(s.data(), text.data() + text.size())) {
        std::memcpy(out, text.data(), static_cast<size_t>(n));
        return;
    }
    // A view into s itself is copied character by character, as the statement does.
    for (int i = 0; i < n; ++i) out[i] = text[i];
}

inline void fill_mid(std::string& s, int start, int len, char c) {
    if (start < 1 || start > length(s) || len <= 0) return;
    if (length(s) - start + 1 < len) len = length(s) - start + 1;
    std::fill_n(s.begin() + (start - 1), len, c);
}

inline void set_mid(std::string& s, int start, std::string_view text) {
    set_mid(s, start, length(text), text);
}

inline int instr(int start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    if (start > length(s)) return 0;
    auto pos = find.size() == 1 ? s.find(find[0], start - 1) : s.find(find, start - 1);
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

inline int instr(std::string_view s, std::string_view find) { return instr(1, s, find); }

}  // namespace qeva
