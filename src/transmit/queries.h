// Answers to queries received over the air.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// A "?QEVA?" position query was heard: schedules the response.
void respond_to_query(Station& st, Platform& pf);
// A "?WX?" query: the next own position report goes out within 10 seconds.
void weather_query(Station& st, Platform& pf);
// Sends the waiting position query (query repeat count above 0) once and counts it down.
void send_pending_query(Station& st, Platform& pf);

}  // namespace qeva
