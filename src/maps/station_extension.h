// The data extension of a station record (columns 45-51) as plotting and the report editor
// read it: course and speed, the PHG text, DF bearing and NRQ, and where the free comment
// begins. Example record columns 44-60: ">090/005/TEST" or "\\PHG5130/DF 045/823".
#pragma once
#include <string>
#include <string_view>

namespace qeva {

struct StationExtension {
    std::string course = "000";  // three characters, "000" when none
    std::string speed = "000";
    float course_value = 0, speed_value = 0;
    std::string phg;        // "PHG" + four digits, or a "DFS" text
    std::string bearing;    // DF records only
    std::string nrq;
    int comment_column = 45;
};

StationExtension station_extension(std::string_view record, char symbol);

}  // namespace qeva
