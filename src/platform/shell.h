// The command interpreter: the operator's $SHELL run on the terminal that started the program.
#pragma once
#include <string>

namespace qeva {

struct ShellRun {
    bool ran = false;     // false: there is no terminal (or no shell) to run it on
    std::string why;      // what stopped it, when it did not run
};

// Prints the notice on the terminal, runs $SHELL (/bin/sh when unset) there and waits for it
// to end. Nothing runs when standard input is not a terminal.
ShellRun run_user_shell(const std::string& notice);

}  // namespace qeva
