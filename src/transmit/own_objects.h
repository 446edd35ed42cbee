// The operator's hold on own objects: kill one so that everyone's map shows it killed, stop
// sending one, or take any entry over and send it as an own object. The mark is column 18 of
// the station record: "+" own live, "_" own killed, "*" received live.
#pragma once

namespace qeva {

struct Station;
struct Platform;

// Kill: an own live object ("+") becomes killed ("_") and goes out at once, then on the growing
// schedule. False (nothing changed) for any other entry.
bool kill_object(Station& st, Platform& pf, int i);
// QuitUP: an own live object becomes "*" (an own killed one "-"): it stays in the table but is
// no longer sent by this station.
bool quit_uplink(Station& st, int i);
// UPlink: any entry but the own station becomes an own live object; with uplinks on it goes out
// at once.
bool uplink_object(Station& st, Platform& pf, int i);

}  // namespace qeva
