// qeva: the station program's entry point.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/export_run.h"
#include "app/harness.h"
#include "app/options.h"
#include "app/real_frontend.h"

int main(int argc, char** argv) {
    // A file past the size limit then fails with an error the program reports, keeping the old
    // file, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    qeva::Options options;
    std::string error;
    if (!qeva::parse_options(args, options, error)) {
        std::cerr << "qeva: " << error << "\n\n" << qeva::usage_text();
        return 2;
    }
    if (options.version) {
        std::cout << qeva::version_text() << "\n";
        return 0;
    }
    if (options.help) {
        std::cout << qeva::usage_text();
        return 0;
    }
    if (!options.export_gpx.empty() || !options.export_kml.empty()) return qeva::run_export(options);
    if (!options.script.empty()) return qeva::run_script(options);
    return qeva::run_real(options);
}
