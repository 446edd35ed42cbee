/*
 * Turns the locator characters after the colon into degrees, with west longitude positive, then
 * shifts the point by the first four call sign characters and writes it as position text. Callers
 * must test ok: a failed range check returns with symbol and comment already filled.
 */
#include "decode/grid_square.h"

#include <cmath>

#include "core/degrees.h"
#include "util/text.h"

namespace qeva {

GridSquare decode_grid_square(PacketLine& p) {
    // The letter arithmetic below needs capitals: 65 and 325 (5 * 65) both count from "A".
    p.line = ucase(p.line);
    const std::string& line = p.line;
    const int c = p.colon;
    auto info = [&](int n) { return static_cast<int>(static_cast<unsigned char>(at(line, c + n))); };
    auto key = [&](int n) {
        return static_cast<float>(static_cast<unsigned char>(at(p.call_key, n)));
    };

    GridSquare g;
    // For "[FN31]", F (70) gives 1480 - 1400 = 80 and N (78) gives 780 - 740 = 40; the digits then
    // make 74 west, 41 north.
    float lon = 1480.0f - 20.0f * static_cast<float>(info(2));
    float lat = 10.0f * static_cast<float>(info(3)) - 740.0f;
    int d1 = info(4), d2 = info(5);
    if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') return g;
    lon -= 2.0f * static_cast<float>(d1 - 48);
    lat += static_cast<float>(d2 - 48);

    const float c1 = key(1), c2 = key(2), c3 = key(3), c4 = key(4);
    bool six = at(line, c + 8) == ']';
    if (!six) {
        // With the key QQ1AB the corner 74, 41 moves to 74 - 0.5 - 18/32 = 72.94 and 41 + 52/96 =
        // 41.54.
        lon += -0.5f - (c4 + c3 - 96.0f) / 32.0f;
        lat += (c2 + c1 - 110.0f) / 96.0f;
        g.symbol = 'q';
        g.comment = mid(line, c + 7);
    } else {
        float s1 = static_cast<float>(info(6)), s2 = static_cast<float>(info(7));
        lon -= (5.0f * s1 - 325.0f) / 60.0f;
        lon -= 0.02f;
        lat += (s2 - 65.0f) * 2.5f / 60.0f + 0.01f;
        lon -= (c4 + c3 - 110.0f) / 1200.0f;
        lat += (c2 + c1 - 110.0f) / 2400.0f;
        g.symbol = '?';
        g.comment = mid(line, c + 10);
    }
    // The field letters are not tested before this: a second letter Z gives 160 and fails here.
    if (!(std::fabs(lat) < 90.0f && std::fabs(lon) < 180.0f)) return g;

    PositionText t = degrees_to_text(lat, lon);
    // A locator only says so much: the hundredths it cannot carry are left blank.
    if (six) {
        set_mid(t.lat, 7, " ");
        set_mid(t.lon, 8, " ");
    } else {
        set_mid(t.lat, 6, "  ");
        set_mid(t.lon, 7, "  ");
    }
    g.position = t.lat + "/" + t.lon;
    g.ok = true;
    g.morse = mid(line, c + 2, 4);
    return g;
}

}  // namespace qeva
