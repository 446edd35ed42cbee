// The digipeater paths: the unproto path read back from the TNC (‘UNPROTO QEVA VIA RELAY,WIDE’
// gives ‘RELAY,WIDE’) and changed by the operator, twelve saved paths under two-letter names
// (‘W2,WIDE,WIDE’), and the list of the raw headers heard, which shows the digipeaters in use.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The path in the TNC's answer to "UN ": the text after "QEVA VIA " (columns from 9 after
// "QEVA", searched from column 4; from column 9 without one). Control characters are dropped.
std::string path_from_answer(const std::string& answer);
// One line of the digipeater list for a path text: the part before ">" padded to 10, then up to
// 70 characters from the ">". Empty without a ">".
std::string digipeater_line(const std::string& path_text);
// The SELECT prompt of the saved paths with each entry's name.
std::string saved_paths_prompt(const std::string* entries, int count);

// Asks the TNC for its UNPROTO setting and copies the path into the unproto path.
void read_path(Station& st, Platform& pf);
// The unproto path dialogue.
void unproto_path_command(Station& st, Platform& pf);
// The saved digipeater paths: list, save, delete, or select one by name.
void saved_paths_command(Station& st, Platform& pf);
// D with no station hooked.
void digipeater_list(Station& st, Platform& pf);
// The paging keys while the list is shown: the offset moves by delta entries.
void page_digipeater_list(Station& st, Platform& pf, int delta);

}  // namespace qeva
