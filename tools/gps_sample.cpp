// Writes realistic receiver output (see tests/support/nmea_sample.h) for measurements:
//   gps_sample nmea N        N sentences as the receiver sends them, CR LF ended
//   gps_sample script N KEY [WAIT]
//                            a scenario script: one burst every WAIT seconds (default 5, the
//                            poll's refresh period) on the sensor port, after the GPS OPTIONS
//                            key KEY ("N" turns No-GPS on; "X" does nothing)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/support/nmea_sample.h"

namespace {

std::string quoted(const std::string& bytes) {
    std::string q = "\"";
    for (char c : bytes) {
        if (c == '\r') q += "\\r";
        else if (c == '\n') q += "\\n";
        else if (c == '"' || c == '\\') q += std::string("\\") + c;
        else q += c;
    }
    return q + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gps_sample nmea N | gps_sample script N KEY [WAIT]\n");
        return 2;
    }
    const std::string kind = argv[1];
    const int n = std::atoi(argv[2]);
    const auto bursts = qeva::test::sample_bursts(n);
    if (kind == "nmea") {
        for (const auto& b : bursts)
            for (const std::string& s : b) std::printf("%s\r\n", s.c_str());
        return 0;
    }
    const std::string key = argc > 3 ? argv[3] : "X";
    const std::string wait = argc > 4 ? argv[4] : "5";
    std::printf("clock 2026-12-22 12:00:00\nwait 1\nkey Alt-S G %s\n", key.c_str());
    for (const auto& b : bursts) {
        std::string bytes;
        for (const std::string& s : b) bytes += s + "\r\n";
        std::printf("sensor-raw %s\nwait %s\n", quoted(bytes).c_str(), wait.c_str());
    }
    std::printf("wait 3\ndump stations -\n");
    return 0;
}
