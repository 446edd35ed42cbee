// Own transmissions: schedules, intervals and outgoing message queues.
#pragma once
#include <string>

namespace qeva {

struct TransmitState {};

}  // namespace qeva
