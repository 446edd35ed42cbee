// Answers to queries received over the air.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// A "?QEVA?" position query was heard: schedules the response. `line` is the monitored line,
// `colon` the column of the ":" that ends its header; `spread` 0 answers without the random
// delay (a query addressed to this station).
void respond_to_query(Station& st, Platform& pf, const std::string& line, int colon,
                      int spread = 1);
// A "?WX?" query: the next own position report goes out within 10 seconds.
void weather_query(Station& st, Platform& pf);
// Sends the waiting position query (query repeat count above 0) once and counts it down.
void send_pending_query(Station& st, Platform& pf);

}  // namespace qeva
