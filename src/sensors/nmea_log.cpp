/*
 * Keeps a text log of sentences on disk, driven by an open flag and a file name in the sensor
 * state. Opening creates an empty file and sets both, each logged line is appended to that name
 * while the flag holds, and closing resets both.
 */
#include "sensors/nmea_log.h"

#include "core/error_handler.h"
#include "core/prompt.h"
#include "core/station.h"
#include "platform/platform.h"
#include "util/text.h"

namespace qeva {

void open_nmea_log(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    Screen& sc = pf.screen;
    const int fg = st.settings.fg_colour;
    if (s.nmea_log_open) {
        sc.print_at(1, 17, "LOG FILE " + s.nmea_log_name + " IS OPEN...", fg);
        beep(st, pf);
        return;
    }
    const std::string& rt = st.tables.receipt_time;
    // A receipt time starting "091435" gives logs\NMEA1435.09: columns 3-6 go before the dot,
    // columns 1-2 after it.
    const std::string name = "logs\\NMEA" + mid(rt, 3, 4) + "." + mid(rt, 1, 2);
    sc.print_at(1, 17, "OPENING NMEA FILE: " + name, fg);
    beep(st, pf);
    // A missing LOGS folder is reported by the handler and leaves the log closed.
    if (!guarded(st, pf, [&] { pf.files.write_all(name, ""); })) return;
    s.nmea_log_name = name;
    s.nmea_log_open = true;
    sc.box(128, sc.row_top(1), 408, sc.row_bottom(1), 14);
}

void log_nmea_line(Station& st, Platform& pf, const std::string& call_key,
                   const std::string& line) {
    SensorState& s = st.sensors;
    if (!s.nmea_log_open) return;
    const std::string text = one_line(pad(call_key, 10) + line);
    // A failed append ends the logging, so later sentences do not raise the same error again.
    if (!guarded(st, pf, [&] { pf.files.append_lines(s.nmea_log_name, {text}); }))
        s.nmea_log_open = false;
}

void close_nmea_log(Station& st, Platform&) {
    st.sensors.nmea_log_open = false;
    st.sensors.nmea_log_name.clear();
}

}  // namespace qeva
