// The two status rows above the message row: the devices, filters, periods and switches of the
// station, each label in upper case when it is on and in lower case when it is off.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

struct StatusRowTexts {
    std::string first;   // row R-2: device, screen saver, Morse speed, range limit, ...
    std::string second;  // row R-1: transmit, log, uplinks, DR, CW, filters, band, path
};

// The sensor-device label ("| TNC ", "| GPS ", ..., "| OFF " while No-GPS is on).
std::string device_label(const Station& st);
StatusRowTexts status_row_texts(const Station& st);
// Draws both rows, cut to 80 columns, inside a red frame.
void show_status_rows(Station& st, Platform& pf);

}  // namespace qeva
