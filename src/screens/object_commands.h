// The operator's object commands: a new own object at the map cursor, and the marks in record
// column 18 that make an entry an own object ("+"), a killed own object ("_") or a silent one.
#pragma once
#include "transmit/own_objects.h"
#include <string>

namespace qeva {

struct Station;
struct Platform;

// INPUTS AddOBJ on the map screen: position entry, name, report editor, then stored.
void add_object_at_cursor(Station& st, Platform& pf);
// The new object's working record: the name cut to 9 characters (column 10 stays blank), the
// receipt time, "+" and the own stamp's last 7 characters, the position text and "/object".
std::string new_object_record(const Station& st, const std::string& name,
                              const std::string& position);
// K with a hooked own object: mark it killed and redraw.
void kill_hooked_object(Station& st, Platform& pf);

// Kill, QuitUP and UPlink themselves are the own-object operations of transmit/own_objects.h.
// Stores an operator's record at the current index. An own object is the operator's even in
// the MASTER and SLAVE modes, whose protection is meant for received reports.
void operator_store(Station& st, Platform& pf, const std::string& record);

}  // namespace qeva
