// The heard entry's latest text: whether a packet's text is the one the entry already holds,
// and the entry rebuilt around the new text.
// Example: "QQ2BBB    211200 @092345/comment" from "QQ2BBB>QEVA:@092345/3859.11N/07629.11W>comment"
#pragma once
#include <string>
#include <string_view>

#include "core/station_table.h"
#include "util/text.h"

namespace qeva {

// True when the latest text (compared as the record will hold it: cut to its columns, without
// trailing blanks) ends like the heard record's text over the part of the line after the
// colon; received_length is the line's length as it arrived.
// (Inline: both run for nearly every line.)
inline bool same_heard_text(std::string_view heard, std::string_view latest_text, int received_length,
                            int colon) {
    const std::string_view stored_text = rtrim_view(left_view(latest_text, kHeardRecord - 17));
    int n = received_length - colon;
    if (n > length(stored_text)) n = length(stored_text);
    const std::string_view old_text = rtrim_view(mid_view(rtrim_view(heard), 18));
    return n >= 0 && right_view(stored_text, n) == right_view(old_text, n) && (n > 0 || old_text.empty());
}
// The heard record rebuilt in its own storage: the key blank-padded to ten columns, the
// receipt time and the latest text.
inline void write_heard_text(std::string& heard, std::string_view heard_key, std::string_view receipt_time,
                             std::string_view latest_text) {
    constexpr std::string_view kTenBlanks = "          ";
    const std::string_view key = left_view(heard_key, 10);
    assign_pad_concat(heard, kHeardRecord, {key, kTenBlanks.substr(0, 10 - key.size()), receipt_time, latest_text});
}

}  // namespace qeva
