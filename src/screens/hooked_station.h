// The hooked station: the entry of the station table the operator picked out, its read-out on
// the bottom four rows with the hook ring on the map, and the few operations that show one
// entry (hook, hook at the cursor, show station, the alarm station, Enter by screen).
#pragma once
#include "maps/map_hooks.h"

namespace qeva {

struct Station;
struct Platform;

// The read-out of entry i: its record, latest heard text, path and packets per hour; the
// cursor moves to it and the hook ring marks it.
void station_readout(Station& st, Platform& pf, int i);
// The heard part of the read-out: " Bcn:" row, path, packets per hour and the frames.
void heard_readout(Station& st, Platform& pf, int heard, int colour);
// Hooked index = i and its read-out.
void hook_station(Station& st, Platform& pf, int i);
// The map centred on entry i (unless the last command is "G") and its read-out.
void show_station(Station& st, Platform& pf, int i);
// Range limits by symbol code: area symbols "c", "i", "q" get the larger ranges.
float zoom_for_symbol(float range, char symbol);
// Enter: the POSITIONS commands, the heard-list commands or the hook at the cursor, by screen.
void enter_command(Station& st, Platform& pf);
// Shows the current station, made current because its alarm went off.
void show_alarm_station(Station& st, Platform& pf);

}  // namespace qeva
