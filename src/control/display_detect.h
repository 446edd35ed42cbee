// Display detection at start-up: tries the graphics modes from the best down and records the
// display type, the tall text rows and whether a second page exists.
#pragma once

#include "core/loop_state.h"

namespace qeva {

struct Station;
struct Platform;

// The mode tests that detection runs; each fails with error 5 on a display that lacks it.
enum class ModeTest { Ega350, Ega200, Rows43, SecondPage, Cga200x16 };
bool display_supports(DisplayKind kind, ModeTest test);

void detect_display(Station& st, Platform& pf);
// Draws the cursor's circle at the top-left corner and keeps the 9 x 7 block as its image.
void capture_cursor_image(Station& st, Platform& pf);

}  // namespace qeva
