#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace qeva {

namespace {

// A signal handler can reach nothing but a flag of this kind.
volatile std::sig_atomic_t g_stop = 0;

void on_stop_signal(int sig) {
    if (g_stop) {
        // The second request: the operator wants out now, clean-up or not.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_stop = 1;
}

}  // namespace

void install_stop_signals() {
    struct sigaction sa {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool stop_signalled() { return g_stop != 0; }

}  // namespace qeva
