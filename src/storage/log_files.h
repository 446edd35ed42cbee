// Writing a track history or beacon log file: one right-trimmed line per record, by a checked
// append (a failed write leaves the file as it was); a second file of the same name (the same
// minute) goes on the end of the first.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct Station;
struct Platform;

// Writes the lines to the file; a failure goes to the central handler and gives false, the old
// file as it was.
bool write_log_file(Station& st, Platform& pf, const std::string& path,
                    const std::vector<std::string>& lines);
// The same for lines already joined, each ended by CR LF.
bool write_log_text(Station& st, Platform& pf, const std::string& path, const std::string& text);
// Writes a whole file by atomic replace, reporting a failure (with its reason on the message
// row) through the central handler; false when it was not written.
bool replace_file_reported(Station& st, Platform& pf, const std::string& path,
                           const std::string& bytes);

}  // namespace qeva
