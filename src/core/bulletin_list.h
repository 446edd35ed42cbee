// The bulletin list: bulletins heard and the station's own, one 80-character line each, kept in
// ascending order, one line per sender and bulletin name. Example line built from
// "QQ1AB>QEVA:BLN1     :Net tonight{5":  "QQ1AB> BLN1 :Net tonight".
#pragma once
#include <string>

namespace qeva {

struct Station;

// The 80-character bulletin line: a 12-character header (sender, ">", "B" for a call longer than
// 6 characters or a blank, then as much of the addressee's end as fits) and the information field
// from its column 10 (":" and text) up to a "{". The information field starts after `colon`.
std::string bulletin_line(const std::string& line, int colon, const std::string& sender,
                          const std::string& addressee);

// Stores the bulletin: an identical line changes nothing; a line with the same header is
// replaced; otherwise it is inserted in order, the last line dropping off a full list (a new
// line that would sort after all lines of a full list is dropped itself). Raises the
// new-bulletin flag and returns true when the list changed.
bool store_bulletin(Station& st, const std::string& line, int colon, const std::string& sender,
                    const std::string& addressee);

}  // namespace qeva
