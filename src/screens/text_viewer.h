// The text viewer: a help or README file shown on the text page 23 lines at a time, forward
// only, until the operator presses Q, the file ends or 75 seconds pass without a key.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// "README\" or "SYSTEM\" + the name, with ".TXT" added when the name has no extension
// ("AEA" -> "README\AEA.TXT", "UNPROTO.sys" -> "SYSTEM\UNPROTO.sys").
std::string help_file_path(const std::string& name, bool from_readme);
// Shows the file. Down shows one more line; PgDn, Enter and Space 23 more. A missing file is
// reported by the central error handler (its name with "-NotFound") and nothing is cleared.
void view_text_file(Station& st, Platform& pf, const std::string& name, bool from_readme);

}  // namespace qeva
