// Measures what an idle station costs: the idle wait of the real clock, run in a loop with a
// pseudo-terminal port open, and the CPU time it used as a share of one core.
//   idle_cpu [SECONDS]   (default 10)
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (!(seconds > 0)) seconds = 10.0;
    try {
        qeva::RealSerialPorts ports;
        ports.set_device(1, "pty");
        ports.set_notice([](const std::string&) {});
        auto port = ports.open(1, "9600");
        qeva::RealClock clock;
        clock.set_fd_source([&ports] { return ports.poll_fds(); });

        double cpu0 = cpu_seconds();
        double start = clock.elapsed();
        long passes = 0;
        while (clock.elapsed() - start < seconds) {
            if (port->waiting() > 0) port->read(port->waiting());
            clock.idle(1.0);
            ++passes;
        }
        double wall = clock.elapsed() - start;
        double cpu = cpu_seconds() - cpu0;
        std::printf("idle for %.2f s: %ld passes, %.4f s CPU, %.3f%% of one core\n", wall, passes,
                    cpu, 100.0 * cpu / wall);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "idle_cpu: %s\n", e.what());
        return 1;
    }
    return 0;
}
