// The two-button serial mouse on the sensor port: 3-byte packets, every byte with its top bit
// set; byte 1 = 1 1 L R Y7 Y6 X7 X6, byte 2 = 1 0 X5..X0, byte 3 = 1 0 Y5..Y0. Clicks become
// keys, movements move the cursor a pixel per count (+x east, +y south); a right click on the
// map opens the zoom bar, the next left click picks a range from it.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Read mouse: the key of a click goes to the UI's injected key, the movement of the last
// packet read to the sensor state's mouse_dx and mouse_dy.
void read_mouse(Station& st, Platform& pf);

}  // namespace qeva
