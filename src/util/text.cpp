#include "util/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qeva {

namespace {

// The program runs in the C locale, where these are the whole classes; as plain comparisons they
// cost nothing beside the table lookup through the locale on every character.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string mid(std::string_view s, int start, int len) { return std::string(mid_view(s, start, len)); }
std::string mid(std::string_view s, int start) { return std::string(mid_view(s, start)); }
std::string left(std::string_view s, int n) { return std::string(left_view(s, n)); }

std::string right(std::string_view s, int n) { return std::string(right_view(s, n)); }

double val(std::string_view s) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n && s[i] == ' ') ++i;
    const size_t begin = i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Most texts are short decimals ("3859.11", "045"): those are exact as an integer mantissa
    // divided by a power of ten, which is what strtod gives too; anything longer takes strtod.
    // The whole digits, then those after the point; leading zeros are not significant.
    uint64_t mantissa = 0;
    int digit_count = 0, fraction_digits = 0;
    const size_t whole_start = i;
    for (; i < n && is_digit(s[i]); ++i) {
        if (mantissa != 0 || s[i] != '0') ++digit_count;
        if (digit_count <= 15) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
    }
    bool digits = i > whole_start;
    if (i < n && s[i] == '.') {
        const size_t fraction_start = ++i;
        for (; i < n && is_digit(s[i]); ++i) {
            if (mantissa != 0 || s[i] != '0') ++digit_count;
            if (digit_count <= 15) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
        }
        fraction_digits = static_cast<int>(i - fraction_start);
        digits = digits || fraction_digits > 0;
    }
    if (!digits) return 0;
    const bool exponent = i + 1 < s.size() &&
                          (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd');
    if (!exponent && digit_count <= 15 && fraction_digits <= 22) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double v = static_cast<double>(mantissa) / kPow10[fraction_digits];
        return negative ? -v : v;
    }
    std::string num(s.substr(begin, i - begin));
    // An exponent counts only when digits follow it.
    if (exponent) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ex += s[j++];
        if (j < s.size() && is_digit(s[j])) {
            while (j < s.size() && is_digit(s[j])) ex += s[j++];
            num += ex;
        }
    }
    return std::strtod(num.c_str(), nullptr);
}

std::string pad(std::string_view s, int n) {
    if (n <= 0) return {};
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

std::string pad_concat(int n, std::initializer_list<std::string_view> parts) {
    if (n <= 0) return {};
    std::string out;
    out.reserve(n);
    for (std::string_view part : parts) {
        if (length(out) >= n) break;
        out.append(part.substr(0, n - out.size()));
    }
    out.resize(n, ' ');
    return out;
}

void assign_pad_concat(std::string& out, int n, std::initializer_list<std::string_view> parts) {
    if (n <= 0) {
        out.clear();
        return;
    }
    // Each part copied in while there is room, then blanks to the end: the record is rebuilt
    // in place, each column written once.
    out.resize(static_cast<size_t>(n));
    size_t used = 0;
    for (std::string_view part : parts) {
        const size_t take = std::min(part.size(), out.size() - used);
        if (take > 0) std::memmove(out.data() + used, part.data(), take);
        used += take;
    }
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(used), out.end(), ' ');
}

std::string rtrim(std::string_view s) { return std::string(rtrim_view(s)); }

std::string ltrim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(s.substr(b));
}

std::string one_line(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string ucase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

bool ucase_equals(std::string_view s, std::string_view upper_text) {
    if (s.size() != upper_text.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (upper(s[i]) != upper_text[i]) return false;
    return true;
}

std::string lcase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

std::string space(int n) { return n > 0 ? std::string(n, ' ') : std::string(); }
std::string repeat(int n, char c) { return n > 0 ? std::string(n, c) : std::string(); }

std::string number_text(double value) {
    float f = static_cast<float>(value);
    if (std::isnan(f)) return " NaN";
    if (f == 0) return " 0";
    char buf[48];
    float mag = std::fabs(f);
    if (mag >= 1e7f || mag < 1e-7f) {
        // Outside the plain range BASIC switches to exponent form: " 1.234568E+07".
        std::snprintf(buf, sizeof buf, "%.6E", static_cast<double>(mag));
        std::string m(buf);
        auto e = m.find('E');
        std::string mant = m.substr(0, e), ex = m.substr(e);
        while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
        if (mant.back() == '.') mant.pop_back();
        return std::string(f < 0 ? "-" : " ") + mant + ex;
    }
    // The %.7g form, which to_chars gives without the printf machinery.
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(mag),
                                   std::chars_format::general, 7).ptr;
    std::string t(buf, end);
    if (t.find('e') != std::string::npos) {
        // %g chose an exponent for a small value: print it in full instead.
        std::snprintf(buf, sizeof buf, "%.14f", static_cast<double>(mag));
        t = buf;
        // keep 7 significant digits
        size_t first = t.find_first_not_of("0.");
        size_t kept = 0, i = first;
        for (; i < t.size() && kept < 7; ++i)
            if (t[i] != '.') ++kept;
        t = t.substr(0, i);
    }
    if (t.find('.') != std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
    return std::string(f < 0 ? "-" : " ") + t;
}

std::string zero_pad(long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (length(digits) >= width) return digits;
    return std::string(width - digits.size(), '0') + digits;
}

std::string join_crlf(const std::vector<std::string>& lines) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.size() + 2;
    std::string out;
    out.reserve(n);
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace qeva
