// Settings: defaults, command line, the 42-line configuration file and the first-run questions.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qeva {

struct Station;
struct Platform;

// Defaults and the DOS-style switches ("/XXX", "/B") of the command line.
void initialise_settings(Station& st, Platform& pf, const std::vector<std::string>& switches);
// Reads the configuration file. Throws QevaError FileNotFound when it is missing (start-up then runs the
// first-run questions).
void load_configuration(Station& st, Platform& pf);
void save_configuration(Station& st, Platform& pf);
// At the quit: answers of the first-run questions that were never saved are written to the
// configuration file, so that the next start does not ask them again. False when that failed.
bool keep_first_run_answers(Station& st, Platform& pf);
// Asks the operator for call sign, TNC and sensor-port devices when there is no file yet
// (first_run.cpp).
void first_run_questions(Station& st, Platform& pf);

// "\CFIG68c." + extension.
std::string config_file_name(std::string_view extension);
// The characters of a DOS file name only, at most 3; "" when none is left.
std::string clean_extension(std::string_view text);
// The 42 lines as the file holds them.
std::vector<std::string> config_lines(const Station& st);
// Applies file lines 1..lines.size() (at most 42) to the settings and tables.
void apply_config_lines(Station& st, const std::vector<std::string>& lines);

}  // namespace qeva
