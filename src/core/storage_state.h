// Backup, track and log bookkeeping.
#pragma once
#include <string>

namespace qeva {

struct StorageState {};

}  // namespace qeva
