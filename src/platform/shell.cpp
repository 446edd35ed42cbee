/*
 * Runs the operator's shell as a child process and blocks until it ends, with the outcome in a
 * ShellRun. The parent ignores the keyboard signals before it forks and puts the saved handlers
 * back on the failed-fork path as well as after the wait. Exit status 127 is how the child tells
 * the parent that exec failed.
 */
#include "platform/shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace qeva {

ShellRun run_user_shell(const std::string& notice) {
    ShellRun r;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        r.why = "no terminal";
        return r;
    }
    const char* env = std::getenv("SHELL");
    const std::string shell = env && *env ? env : "/bin/sh";
    std::fputs(("\n" + notice + "\n").c_str(), stdout);
    // The shell writes to the terminal by itself, so the notice must leave the stdio buffer before
    // it starts.
    std::fflush(stdout);
    // Ctrl-C typed in the shell is the shell's: the program keeps running behind it.
    struct sigaction ignore {}, old_int {}, old_quit {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    const pid_t pid = fork();
    if (pid < 0) {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
        r.why = "cannot start a shell";
        return r;
    }
    if (pid == 0) {
        // The child gets the terminal's usual signals back.
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        std::signal(SIGPIPE, SIG_DFL);  // ignored dispositions would pass through exec
        std::signal(SIGXFSZ, SIG_DFL);
        execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    // A handled signal can interrupt the wait; waiting again makes sure the child is reaped and
    // status is filled in.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        r.why = "cannot run " + shell;
        return r;
    }
    // A shell that ended by a signal or with another status still counts as run.
    r.ran = true;
    return r;
}

}  // namespace qeva
