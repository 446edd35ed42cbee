// Position queries: the ones this station sends (‘?QEVA? 39.01,-76.5  , 64’ asks every
// station within 64 miles of 39.01 N 76.5 W; ‘QQ5EEE   :?QEVA?’ asks one station) and the
// answers to queries heard on the channel.
#pragma once
#include <string>

namespace qeva {

struct Station;
struct Platform;

// The area a received "?QEVA?" names: information columns 7-12 latitude, 14-20 longitude with
// west negative, 22 on the radius in miles. No area when the line ends within 19 columns of
// the colon.
struct QueryArea {
    bool has_area = false;
    double lat = 0;     // north positive
    double lon = 0;     // west positive, as everywhere in the program
    double radius = 8192;
};
QueryArea parse_query_area(const std::string& line, int colon);
// The query text of a radius query around lat/lon (west positive).
std::string radius_query_text(double lat, double lon, double radius);
// The query text of a call-sign query.
std::string call_query_text(const std::string& call);
// Queues a query text to go out twice on the next periodic passes.
void queue_query(Station& st, const std::string& text);

// A "?QEVA?" position query was heard: schedules the response when the station is inside its
// area (or it names none). `line` is the monitored line, `colon` the column of the ":" that
// ends its header; `spread` 0 answers without the random delay (a query addressed to this
// station).
void respond_to_query(Station& st, Platform& pf, const std::string& line, int colon,
                      int spread = 1);
// A "?WX?" query: the next own position report goes out within 10 seconds.
void weather_query(Station& st, Platform& pf);
// Sends the waiting position query (query repeat count above 0) once and counts it down.
void send_pending_query(Station& st, Platform& pf);

}  // namespace qeva
