// Placeholder bodies: replaced by the subsystem's real code.
#include "core/config_file.h"
#include "core/station.h"
#include "platform/platform.h"

namespace qeva {

void initialise_settings(Station&, Platform&, const std::vector<std::string>&) {}
void load_configuration(Station&, Platform&) {}
void save_configuration(Station&, Platform&) {}
void first_run_questions(Station&, Platform&) {}
}  // namespace qeva
