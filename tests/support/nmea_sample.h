// Realistic receiver output for tests, benchmarks and comparisons: fixes anywhere on earth
// (all hemispheres), 3 to 5 decimals of minutes, whole or fractional seconds, GP, GN and GL
// talkers, sent in the bursts a receiver sends once a second (GSV, GSA, GGA, VTG, and every
// other second an RMC last), every sentence with its checksum.
#pragma once
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace qeva::test {

inline std::string nmea_with_checksum(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum & 0xFF);
    return "$" + body + tail;
}

struct SampleFix {
    std::string talker = "GP";
    int second_of_day = 43200;
    bool fractional = false;
    int decimals = 3;
    double lat = 0, lon = 0;   // north and east positive, as a receiver says
    double course = 0;         // degrees true
    double knots = 0;
    double metres = 0;         // altitude above mean sea level
    bool rmc = false;          // the burst ends with an RMC
};

// DDMM.mmm (or DDDMM.mmm) of the absolute value, minutes never rounded up to 60.
inline std::string nmea_coordinate(double degrees, int degree_digits, int decimals) {
    const double a = std::fabs(degrees);
    int d = static_cast<int>(std::floor(a));
    double m = (a - d) * 60;
    const double top = 60 - std::pow(10.0, -decimals);
    if (m > top) m = top;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d%0*.*f", degree_digits, d, decimals + 3, decimals, m);
    return buf;
}

inline std::string nmea_time(const SampleFix& f) {
    char buf[16];
    const int s = f.second_of_day % 86400;
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
    return std::string(buf) + (f.fractional ? ".00" : "");
}

inline std::string nmea_position(const SampleFix& f, int decimals) {
    return nmea_coordinate(f.lat, 2, decimals) + (f.lat < 0 ? ",S," : ",N,") +
           nmea_coordinate(f.lon, 3, decimals) + (f.lon < 0 ? ",W" : ",E");
}

inline std::string fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

inline std::string sample_gga(const SampleFix& f) {
    return nmea_with_checksum(f.talker + "GGA," + nmea_time(f) + "," + nmea_position(f, f.decimals) +
                              ",1,08,0.9," + fixed(f.metres, 1) + ",M,46.9,M,,");
}
inline std::string sample_vtg(const SampleFix& f) {
    return nmea_with_checksum(f.talker + "VTG," + fixed(f.course, 1) + ",T,,M," + fixed(f.knots, 1) +
                              ",N," + fixed(f.knots * 1.852, 1) + ",K,A");
}
inline std::string sample_rmc(const SampleFix& f) {
    return nmea_with_checksum(f.talker + "RMC," + nmea_time(f) + ",A," + nmea_position(f, f.decimals) +
                              "," + fixed(f.knots, 1) + "," + fixed(f.course, 1) + ",221226,,,A");
}
inline std::string sample_gsa(const SampleFix& f) {
    return nmea_with_checksum(f.talker + "GSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1");
}
inline std::string sample_gsv(int part) {
    return nmea_with_checksum("GPGSV,2," + std::to_string(part) +
                              ",08,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00");
}

inline SampleFix sample_fix(std::mt19937& rng, int index) {
    std::uniform_real_distribution<double> u(0, 1);
    SampleFix f;
    static const char* const kTalkers[] = {"GP", "GN", "GL"};
    f.talker = kTalkers[rng() % 3];
    f.second_of_day = 43200 + index;
    f.fractional = rng() % 2;
    f.decimals = 3 + static_cast<int>(rng() % 3);
    f.lat = u(rng) * 178 - 89;
    f.lon = u(rng) * 358 - 179;
    f.course = std::floor(u(rng) * 3600) / 10;
    f.knots = std::floor(u(rng) * 1500) / 10;
    f.metres = std::floor(u(rng) * 30000 - 500) / 10;
    f.rmc = index % 2 == 1;
    return f;
}

// The sentences of one second of receiver output.
inline std::vector<std::string> sample_burst(const SampleFix& f) {
    std::vector<std::string> b{sample_gsv(1), sample_gsv(2), sample_gsa(f), sample_gga(f), sample_vtg(f)};
    if (f.rmc) b.push_back(sample_rmc(f));
    return b;
}

// Bursts until `sentences` sentences are made (the last burst may be cut).
inline std::vector<std::vector<std::string>> sample_bursts(int sentences, unsigned seed = 1) {
    std::mt19937 rng(seed);
    std::vector<std::vector<std::string>> out;
    int n = 0;
    for (int i = 0; n < sentences; ++i) {
        std::vector<std::string> b = sample_burst(sample_fix(rng, i));
        if (n + static_cast<int>(b.size()) > sentences) b.resize(static_cast<size_t>(sentences - n));
        n += static_cast<int>(b.size());
        out.push_back(std::move(b));
    }
    return out;
}

}  // namespace qeva::test
