// DOS file-name rules used by the data directory: which names are acceptable, case-blind
// comparison, and the "*" and "?" wildcards of directory patterns.
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// A name that can stand as one path component: not empty, not "." or "..", no control
// characters, NUL, or any of  * ? < > | " :
bool valid_dos_component(std::string_view name);
bool same_dos_name(std::string_view a, std::string_view b);
// Case-blind match of a name against a pattern with "*" (any run) and "?" (one character).
// As in DOS, "*.*" matches every name, and a name without an extension also matches as if it
// ended in "." ("README" matches "*.*" and "README.*").
bool dos_wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace qeva
