#include "sensors/nmea_fields.h"

#include "util/text.h"

namespace qeva {

namespace {
constexpr int kFieldReach = 100;
}  // namespace

void next_field(FieldWalk& w) {
    if (w.p <= 0 || w.p >= kFieldReach) {
        w.e = true;
        w.p = 1;
        return;
    }
    const int comma = instr(w.p, w.line, ",");
    if (comma == 0) {
        w.e = true;
        return;
    }
    w.p = comma + 1;
    if (at(w.line, w.p) == ',') w.e = true;
}

std::string position_fields(FieldWalk& w) {
    next_field(w);
    std::string text = mid(w.line, w.p, 7);
    next_field(w);
    text += mid(w.line, w.p, 1) + "/";
    next_field(w);
    text += mid(w.line, w.p, 8);
    next_field(w);
    text += mid(w.line, w.p, 1);
    return text;
}

std::string time_field(FieldWalk& w, std::string_view receipt_time, bool pc_zulu,
                       float time_zone) {
    const int comma = instr(w.p, w.line, ",");
    if (comma == 0) return "*******/";
    w.p = comma + 1;
    std::string day = left(receipt_time, 2);
    if (!pc_zulu && val(mid(w.line, w.p, 2)) + time_zone < 0) {
        int d = static_cast<int>(val(day)) + 1;
        if (d == 32) d = 1;
        day = zero_pad(d, 2);
    }
    return "@" + day + mid(w.line, w.p, 4) + "z";
}

std::string nmea_line_to_record(std::string_view line, std::string_view receipt_time,
                                bool pc_zulu, float time_zone) {
    std::string stamp, position, course_speed;
    FieldWalk w{line};
    if (left_view(line, 6) == "$GPGGA") {
        stamp = time_field(w, receipt_time, pc_zulu, time_zone);
        position = position_fields(w);
    } else if (left_view(line, 6) == "$GPVTG") {
        next_field(w);
        std::string course = mid(line, w.p, 3);
        for (int i = 0; i < 4; ++i) next_field(w);
        std::string speed = mid(line, w.p, 3);
        course_speed = w.e ? "VTG/ERR" : course + "/" + speed;
    } else if (left_view(line, 6) == "$GPRMC") {
        stamp = time_field(w, receipt_time, pc_zulu, time_zone);
        next_field(w);
        if (at(line, w.p) == 'V') return {};
        position = position_fields(w);
        FieldWalk cs{line, w.p};
        next_field(cs);
        std::string speed = mid(line, cs.p, 3);
        next_field(cs);
        std::string course = mid(line, cs.p, 3);
        course_speed = cs.e ? "NUL/NUL" : course + "/" + speed;
    }
    return space(10) + std::string(receipt_time) + stamp + position + "/" + course_speed;
}

}  // namespace qeva
