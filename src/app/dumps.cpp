/*
 * Turns the station's state, the screen, port bytes and tones into plain text, as fixed-width
 * table rows, escaped bytes or name=value lines. Each dump builds and returns its own string from
 * const input, so the dumps can be called in any order and leave the station as it was. The table
 * dumps share one clamp on the stored counts, and the fractional values go through one number
 * format, so equal state gives equal text. The order of the lines is part of the output: moving or
 * renaming one changes the dump even when the state is the same.
 */
#include "app/dumps.h"

#include <cmath>
#include <cstdio>

#include "core/station.h"
#include "platform/screen.h"
#include "util/text.h"

namespace qeva {

namespace {

// The count is used as the highest index, not as a number of records, so callers loop with <=. The
// fraction is cut off and the result held within 0 to slots - 1: with 100 slots, 250 gives 99 and
// -3 gives 0. Slot 0 is therefore in range even for a negative count.
int last_index(float count, int slots) {
    int n = static_cast<int>(count);
    return n < 0 ? 0 : (n >= slots ? slots - 1 : n);
}

// Ten significant digits without trailing zeros: 76.5 stays "76.5", but a float holding 38.1 shows
// its rounding as "38.09999847".
std::string short_number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string mode_name(ScreenMode m) {
    switch (m) {
        case ScreenMode::Ega350x16: return "640x350x16";
        case ScreenMode::Cga200x16: return "640x200x16";
        case ScreenMode::Cga200x2: return "640x200x2";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

}  // namespace

std::string dump_stations(const Station& st) {
    std::string out;
    for (int i = 0; i <= last_index(st.tables.count, kStationSlots); ++i)
        out += pad(st.tables.stations[i], kStationRecord) + "\n";
    return out;
}

std::string dump_heard(const Station& st) {
    std::string out;
    for (int i = 0; i <= last_index(st.tables.heard_count, kHeardSlots); ++i)
        out += pad(st.tables.heard[i], kHeardRecord) + "\n";
    return out;
}

std::string dump_paths(const Station& st) {
    std::string out;
    // Starts at 1, unlike the heard dump, so a heard count of 0 gives an empty string.
    for (int i = 1; i <= last_index(st.tables.heard_count, kHeardSlots); ++i)
        out += pad(st.tables.paths[i], kPathText) + "\n";
    return out;
}

std::string dump_port_transcript(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        // Without the unsigned type, a byte from 0x80 up could be negative where char is signed,
        // and the shift below would index before the hex digits. Byte 0x9F comes out as \x9F.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            // A carriage return also breaks the output line; a line feed takes the hex branch and
            // shows as \x0A.
            out += "\\r\n";
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string dump_screen(const Screen& screen) {
    std::string out;
    // Rows count from 1. Padding comes before the conversion because one CP437 character can take
    // several bytes in UTF-8.
    for (int row = 1; row <= screen.text_rows(); ++row)
        out += cp437_to_utf8(pad(screen.text_row(screen.display_page(), row), 80)) + "\n";
    return out;
}

std::string dump_tones(const std::vector<Tone>& tones) {
    std::string out;
    for (const Tone& t : tones) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f ", t.start);
        out += buf + short_number(t.hz) + " " + short_number(t.ticks) + "\n";
    }
    return out;
}

std::string dump_state(const Station& st, const Screen& screen) {
    const LoopState& lp = st.loop;
    std::string out;
    auto line = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "\n";
    };
    line("display_type", lp.display_type);
    line("screen_mode", mode_name(screen.mode()));
    line("two_colour", lp.two_colour ? "1" : "0");
    line("second_page", std::to_string(lp.second_page));
    line("tall_rows", std::to_string(lp.tall_rows));
    line("screen_rows", std::to_string(lp.screen_rows));
    line("text_rows", std::to_string(screen.text_rows()));
    line("last_error", std::to_string(lp.last_error));
    line("error_count", std::to_string(lp.error_count));
    line("current_file", lp.current_file);
    line("screen_name", st.screen_name);
    line("config_name", st.settings.config_name);
    line("start_from_backup", st.settings.start_from_backup ? "1" : "0");
    line("own_call", rtrim(left(st.tables.stations[0], 9)));
    line("tnc_port", st.settings.tnc_port);
    line("sensor_port", st.settings.sensor_port);
    line("tnc_open", st.tnc.tnc_port ? "1" : "0");
    line("sensor_open", st.tnc.sensor_port ? "1" : "0");
    line("run_seconds", std::to_string(static_cast<long>(lp.run_seconds)));
    return out;
}

std::string dump_ui(const Station& st) {
    const MapState& m = st.maps;
    std::string out;
    auto line = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "\n";
    };
    line("screen_name", st.screen_name);
    line("hooked", std::to_string(static_cast<int>(st.tables.hooked)));
    line("station_count", std::to_string(static_cast<int>(st.tables.count)));
    line("view", short_number(m.centre_lat) + " " + short_number(m.centre_lon) + " " +
                     short_number(m.range));
    line("cursor", m.cursor_text);
    line("three_d", m.three_d ? "1" : "0");
    line("screen_rows", std::to_string(st.loop.screen_rows));
    line("help_item", std::to_string(st.util.help_item));
    line("netcon", std::to_string(st.ui.netcon_pointer) + " " + short_number(st.ui.netcon_period));
    line("mode", std::to_string(st.mode));
    return out;
}

std::string dump_lists(const Station& st, const Screen& screen) {
    const StationTables& t = st.tables;
    const ScreensState& s = st.screens;
    std::string out;
    auto line = [&out](const std::string& name, const std::string& value) {
        out += name + "=" + value + "\n";
    };
    auto index = [](float v) { return std::to_string(static_cast<int>(v)); };
    line("screen_name", st.screen_name);
    line("offsets", std::to_string(s.positions_offset) + " " + std::to_string(s.heard_offset) +
                        " " + std::to_string(s.all_offset));
    int row = 0;
    if (s.cursor_y >= 0) {
        const double h = screen.cell_height();
        // With a cell height of 14, cursor_y 61 to 74 gives row 5 and 75 gives row 6. floor
        // matters above that: 50 gives row 4, where a plain cast would round towards zero and say
        // 5. A negative cursor_y leaves row at 0.
        row = static_cast<int>(std::floor((s.cursor_y - 4.5 * h + 2) / h)) + 5;
    }
    line("list_cursor_row", std::to_string(row));
    line("hooked", index(t.hooked));
    line("tracked", index(t.tracked));
    line("alarm", index(t.alarm) + (t.alarm_flag ? " raised" : ""));
    line("station_count", index(t.count));
    line("heard_count", index(t.heard_count));
    std::string marks;
    // The count is not clamped upwards here, so at -1 or below no slot is visited.
    for (int i = 0; i <= static_cast<int>(t.count) && i < kStationSlots; ++i)
        if (t.mark[i] != 0) marks += " " + std::to_string(i);
    line("marks", marks);
    line("filter", st.plot.symbol_filter + (st.plot.filter_active ? " on" : " off"));
    line("range", short_number(st.maps.range));
    line("cursor", st.maps.cursor_text);
    for (int i = 0; i <= static_cast<int>(t.count) && i < kStationSlots; ++i) {
        const char mark = at(t.stations[i], 18);
        // Slot 0 is listed whatever its mark; other slots need '+' or '_'.
        if (i != 0 && mark != '+' && mark != '_') continue;
        line("send " + std::to_string(i), short_number(t.resend_interval[i]) + " " +
                                              short_number(t.next_send[i]));
    }
    line("position_send", short_number(st.transmit.position_interval) + " " +
                              short_number(st.transmit.next_position_time));
    line("reference", short_number(st.settings.ref_lat) + " " + short_number(st.settings.ref_lon));
    return out;
}

}  // namespace qeva
