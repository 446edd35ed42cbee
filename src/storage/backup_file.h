// The backup file's text: one typed line per item, written and read in a fixed order.
//   c, 39.25 , 76.5 , 64
//   p,QQ2BBB    211432 @211432z3915.00N/07630.00W>000/000 mobile
//   h,QQ2BBB    , 3  0  12 , 999
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

struct Station;

// Largest file a load accepts.
constexpr std::uintmax_t kBackupMaxBytes = 1024 * 1024;

// Write backup: every line of the file, in order, without line ends.
std::vector<std::string> backup_lines(const Station& st);

// Every byte but CR and LF may stand in a text of the file: a received packet can hold any of
// them, and what is written must read back. A line is a backup line when it has one of the
// types, is no longer than the longest line of its type that is written (a record's width, 256
// for a message or numbers line) and, for the view and counts lines, holds readable numbers.

// The type letter of a backup line ('c', 'l', 's', 't', 'p', 'a', 'r', 'h'); 0 for any other line.
char backup_line_type(std::string_view line);

// Why the bytes of a file cannot be a backup ("empty file", "larger than 1 MB", "not a text
// file", "not a backup file": at most half of its lines are backup lines); empty when they can.
// Looks at the whole text before anything is replaced.
std::string backup_refusal(std::string_view bytes);

// Read backup: merges or replaces the tables from the file's lines, by the load mode. A line
// that is not a backup line, or a counts line whose heard entry is not in the file, is skipped:
// returns how many were.
int read_backup(Station& st, const std::vector<std::string>& lines);

// "1 damaged line skipped", "3 damaged lines skipped": what a load or a replay passed over.
std::string skipped_text(int lines);

// Splits a text file's bytes into lines (CR LF or LF; a last line without an end counts).
std::vector<std::string> split_lines(std::string_view bytes);

}  // namespace qeva
