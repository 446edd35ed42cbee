/*
 * Checks, compares and matches file names byte by byte, with letter case folded through up in the
 * comparisons; dos_wildcard_match puts the DOS special cases around the plain matcher glob.
 */
#include "platform/dos_names.h"

#include <cctype>
#include <string>

namespace qeva {

namespace {

char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool glob(std::string_view p, std::string_view s) {
    // Iterative match with one backtrack point per "*".
    size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || up(p[pi]) == up(s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            // The star first stands for an empty run; mark remembers where in the name that run
            // ends.
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            // On a mismatch the latest star takes one more character and matching resumes behind
            // it. For "*AB" against "AAB", the star first takes nothing, B fails against the
            // second A, and the star then takes one A.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // The name is used up here, so anything but stars left in the pattern means no match.
    return pi == p.size();
}

}  // namespace

bool valid_dos_component(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return false;
        switch (c) {
            case '*': case '?': case '<': case '>': case '|': case '"': case ':':
                return false;
            default:
                break;
        }
    }
    return true;
}

bool same_dos_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

bool dos_wildcard_match(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") return true;
    if (glob(pattern, name)) return true;
    // "README" fails against "README.*" at the dot; as "README." it matches, with the star taking
    // nothing.
    if (name.find('.') == std::string_view::npos) return glob(pattern, std::string(name) + ".");
    return false;
}

}  // namespace qeva
