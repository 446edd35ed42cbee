// Settings: defaults, command line, the 42-line configuration file and the first-run questions.
#pragma once
#include <string>
#include <vector>

namespace qeva {

struct Station;
struct Platform;

// Defaults and the DOS-style switches ("/XXX", "/B") of the command line.
void initialise_settings(Station& st, Platform& pf, const std::vector<std::string>& switches);
// Reads the configuration file. Throws QevaError 53 when it is missing (start-up then runs the
// first-run questions).
void load_configuration(Station& st, Platform& pf);
void save_configuration(Station& st, Platform& pf);
void first_run_questions(Station& st, Platform& pf);

}  // namespace qeva
