// Position reports: untimed, time-stamped and grid-square forms assembled into an 80-character
// station record, handed back with what the heard entry's text is built from.
// Example information field: @092345/3859.11N/07629.11W>090/045/comment
#pragma once
#include <string>
#include <string_view>

#include "decode/grid_square.h"
#include "tnc/packet.h"

namespace qeva {

struct PositionReport {
    bool found = false;      // the field holds a position: the record was written
    std::string stamp;       // the time stamp the heard text of a new station starts with
    int comment_start = 0;   // line column of the comment
    bool weather = false;    // a weather station's symbol: the weather alarm is tested
    bool equals = false;     // a "=" report: its whole text still goes to the heard list
    bool grid = false;       // a grid-square form was tried
    bool grid_ok = false;    // and it decoded
    std::string morse;       // its locator, for the Morse announcement
};

// The report in the packet, stamped with the receipt time. When the field holds a position the
// station record (80 characters) is written into `record`, the caller's store buffer, in its
// own storage; otherwise `record` is left alone. An untimed report moves p.colon to the column
// before its "!"; a grid square upper-cases p.line.
PositionReport parse_position_report(PacketLine& p, std::string_view receipt_time, std::string& record);

}  // namespace qeva
