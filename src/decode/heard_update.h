// The heard entry's latest text: whether a packet's text is the one the entry already holds,
// and the entry rebuilt around the new text.
// Example: "QQ2BBB    211200 @092345/comment" from "QQ2BBB>QEVA:@092345/3859.11N/07629.11W>comment"
#pragma once
#include <string>
#include <string_view>

namespace qeva {

// True when the latest text (compared as the record will hold it: cut to its columns, without
// trailing blanks) ends like the heard record's text over the part of the line after the
// colon; received_length is the line's length as it arrived.
bool same_heard_text(std::string_view heard, std::string_view latest_text, int received_length,
                     int colon);
// The heard record rebuilt in its own storage: the key blank-padded to ten columns, the
// receipt time and the latest text.
void write_heard_text(std::string& heard, std::string_view heard_key, std::string_view receipt_time,
                      std::string_view latest_text);

}  // namespace qeva
