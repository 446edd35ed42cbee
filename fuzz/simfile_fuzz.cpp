// Arbitrary bytes as a TNC simulator traffic file: parsed, then played on the virtual clock
// while the station side reads and sends commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_platform.h"
#include "platform/virtual_clock.h"
#include "tnc/tnc_simulator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    qeva::SimTraffic traffic = qeva::parse_sim_traffic(qeva::fuzz::split_lines(bytes));

    qeva::VirtualClock clock;
    qeva::TncSimulator sim(clock, std::move(traffic));
    // The first byte picks how far apart the station looks, and what it types in between.
    const double step = 0.5 + (data[0] & 15) * 4.0;
    for (int i = 0; i < 64; ++i) {
        clock.advance(step);
        if (sim.waiting() > 0) (void)sim.read(256);
        if ((data[0] & 16) && i == 1) sim.write("\x03MYCALL QQ0OWN\rK\r");
        if ((data[0] & 32) && i == 2) sim.write("hello\r\x03" "ECHO\r");
    }
    (void)sim.played();
    return 0;
}
