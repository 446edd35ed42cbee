// What a shell command prints on standard output, for tests that hold the station against an
// independent program (Dire Wolf, multimon-ng).
#pragma once
#include <cstdio>
#include <string>

namespace qeva::test {

// The whole output; "" when the command could not be started.
inline std::string command_output(const std::string& command) {
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
        pclose(p);
    }
    return text;
}

}  // namespace qeva::test
