// An area object (symbol "l"): its shape, colour and second corner carried in the course and
// speed, and the corridor width carried after a "{" in the comment.
#pragma once
#include <string_view>

namespace qeva {

struct AreaObject {
    int shape = 0;          // hundreds of the course
    int colour = 0;         // hundreds of the speed
    int dy = 0, dx = 0;     // course and speed modulo 100
    double lat2 = 0, lon2 = 0;  // the second point, degrees (west positive)
    double width = 0;       // corridor width in pixels at the range, 0 when none
    int code() const { return 10 * colour + shape; }  // the area symbol's colour argument
};

AreaObject area_object(std::string_view record, float course, float speed, double lat, double lon,
                       double range);

}  // namespace qeva
