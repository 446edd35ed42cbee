// The periodic tasks after a replay, run by the menu rows that start one.
#include "control/periodic_tasks.h"

#include "core/error_handler.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void periodic_tasks_after_replay(Station& st, Platform& pf) {
    guarded(st, pf, [&] { periodic_tasks(st, pf); });
}

}  // namespace qeva
