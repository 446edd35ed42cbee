/*
 * Turns three-byte mouse packets into a key for the UI and a cursor movement. A click also marks
 * the next call to discard what is then waiting, so the button's release is not read as movement.
 * Zooming spans several calls: a right click on the map saves the cursor and opens the bar, and a
 * later left click changes the range and restores the cursor. mouse_key wraps the reader for
 * callers that want the key returned.
 */
#include "sensors/serial_mouse.h"

#include <cstdint>

#include "core/prompt_hooks.h"
#include "core/sensor_devices.h"
#include "core/station.h"
#include "platform/platform.h"
#include "tnc/tnc_ports.h"
#include "util/text.h"

namespace qeva {

namespace {

// Joined from two parts because a literal beginning with a zero character would convert to an
// empty string.
const std::string kHomeKey = std::string(1, '\0') + "G";

// The zoom bar's range factor for the cursor's screen column.
float zoom_factor(int x) {
    struct Band {
        int up_to;
        float factor;
    };
    static constexpr Band kBands[] = {
        {223, 1.0f / 32}, {248, 1.0f / 16}, {272, 1.0f / 8}, {296, 1.0f / 4}, {320, 1.0f / 2},
        {344, 1},         {368, 2},         {392, 4},        {416, 8},        {440, 16},
    };
    // The first band that reaches x wins, so the table must stay in ascending order. Column 344
    // keeps the range, 345 doubles it, and anything past 440 multiplies it by 32.
    for (const Band& b : kBands)
        if (x <= b.up_to) return b.factor;
    return 32;
}

// Vertical positions here are laid out for 350 lines and scaled to the real height.
double screen_factor(const Platform& pf) { return pf.screen.height() / 350.0; }

// Returns -1 when nothing was read, which fails the header test and both data-byte tests. The cast
// matters where char is signed: a header of 192 would otherwise come out as -64.
int read_byte(Station& st) {
    const std::string b = sensor_read(st, 1);
    return b.empty() ? -1 : static_cast<uint8_t>(at(b, 1));
}

void open_zoom_bar(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    MapState& m = st.maps;
    Screen& sc = pf.screen;
    const double f = screen_factor(pf);
    s.zoom_bar = true;
    sc.print_at(st.loop.screen_rows / 2, 27, "ZOOM .1 .2 .5  1  2  4  8  16", st.settings.fg_colour);
    sc.box(194, static_cast<int>(154 * f), 448, static_cast<int>(168 * f), 14);
    // Moving to the bar changes the cursor, so its map position is kept for pick_zoom to put back.
    s.saved_cursor_lat = m.cursor_lat;
    s.saved_cursor_lon = m.cursor_lon;
    if (m.have_cursor && m.cursor_x > 4 && m.cursor_x < 635 && m.cursor_y > 3 && m.cursor_y < 343 * f) {
        // Drawing the cursor image again with XOR removes it. Clearing have_cursor records that,
        // since another XOR would make it reappear.
        sc.put_xor(m.cursor_x - 4, m.cursor_y - 3, st.loop.cursor_image);
        m.have_cursor = false;
    }
}

// A left click on the zoom bar: the range by the cursor's column, back to the saved cursor,
// and Home redraws there.
std::string pick_zoom(Station& st) {
    SensorState& s = st.sensors;
    MapState& m = st.maps;
    s.zoom_bar = false;
    m.range *= zoom_factor(m.cursor_x);
    m.cursor_lat = s.saved_cursor_lat;
    m.cursor_lon = s.saved_cursor_lon;
    return kHomeKey;
}

}  // namespace

void read_mouse(Station& st, Platform& pf) {
    SensorState& s = st.sensors;
    s.mouse_dx = 0;
    s.mouse_dy = 0;
    if (s.mouse_flush_next) {
        // The button's release packet and anything after it.
        sensor_read(st, sensor_waiting(st));
        s.mouse_flush_next = false;
        return;
    }
    std::string key;
    const bool on_map = st.screen_name == "MAP";
    // A packet is started only when its three bytes are waiting.
    while (sensor_waiting(st) > 2) {
        const int b = read_byte(st);
        if (b < 192) continue;  // out of step: wait for the next header byte
        // The header's low six bits are peeled off from the top: 32 left button, 16 right button,
        // then two high bits each for y and x. Bytes 195, 190, 128 give x_high 192 and dx 62 + 192
        // = 254, which the wrap below turns into -2.
        int v = b - 192;
        if (v > 31) {
            v -= 32;
            key = "\r";
            s.mouse_flush_next = true;
            // An open zoom bar comes before the top left corner's "P"; a left click elsewhere is
            // Enter.
            if (s.zoom_bar) {
                key = pick_zoom(st);
            } else if (on_map && st.maps.cursor_x < 104 && st.maps.cursor_y < 42 * screen_factor(pf)) {
                key = "P";
            }
        }
        if (v > 15) {
            v -= 16;
            s.mouse_flush_next = true;
            if (!on_map)
                key = kHomeKey;
            else
                open_zoom_bar(st, pf);
        }
        int y_high = 0;
        if (v > 7) y_high = 128, v -= 8;
        if (v > 3) y_high += 64, v -= 4;
        const int x_high = v * 64;
        int dx = 0, dy = 0;
        const int bx = read_byte(st);
        if (bx >= 128) dx = bx - 128 + x_high;
        const int by = read_byte(st);
        if (by >= 128) dy = by - 128 + y_high;
        if (dx > 127) dx -= 256;
        if (dy > 127) dy -= 256;
        // Once a key is set, movement is dropped, including that of later packets in this call.
        if (!key.empty()) dx = dy = 0;
        s.mouse_dx = dx;
        s.mouse_dy = dy;
    }
    if (!key.empty()) st.ui.injected_key = key;
}

std::string mouse_key(Station& st, Platform& pf) {
    if (!mouse_configured(st.settings) || sensor_waiting(st) <= 2) return "";
    read_mouse(st, pf);
    std::string k = std::move(st.ui.injected_key);
    // A moved-from string has no guaranteed content, so it is cleared to keep the key from being
    // delivered twice.
    st.ui.injected_key.clear();
    return k;
}

}  // namespace qeva
