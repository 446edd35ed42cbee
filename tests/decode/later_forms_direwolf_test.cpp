// Today's report forms held against an independent decoder: lines of every form (the example
// lines and generated ones with random positions in all four quadrants, every overlay kind,
// course, speed and altitude, current and old fixes) go through gen_packets as audio into
// direwolf, whose own decoding of each frame must give the station's position within 0.01
// degree (and its course, speed and altitude where it shows them). Skipped without Dire Wolf.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

#include "control/tnc_receive.h"
#include "core/degrees.h"
#include "decode/decode_fixture.h"
#include "support/command_output.h"

namespace qeva::test {
namespace {

// The shell returns 0 only when both programs are found; one without the other is no use for the
// comparison.
bool have_direwolf() {
    return std::system("command -v direwolf >/dev/null 2>&1 && command -v gen_packets >/dev/null 2>&1") == 0;
}

// A line as gen_packets reads it: bytes outside printable ASCII as <0xNN>.
std::string gen_packets_text(const std::string& line) {
    std::string out;
    // The bytes are taken as unsigned because a signed char above 0x7f would be negative and widen
    // to ffffff.. in the hex text. "<0x1c>" is six characters and a terminator, so it fits the
    // buffer.
    for (unsigned char c : line) {
        if (c >= ' ' && c <= '~') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<0x%02x>", c);
            out += hex;
        }
    }
    return out;
}

// What Dire Wolf decoded of one frame.
struct Decoded {
    double lat = 0, lon = 0;  // north and west positive
    // These values mean that nothing was shown. An altitude can be negative, so -1 would not do
    // for feet.
    int mph = -1, course = -1, feet = -99999;
};

// Dire Wolf's console for the lines: per source call, its decoding of the frame.
std::map<std::string, Decoded> direwolf_decode(const std::vector<std::string>& lines, const std::string& dir) {
    {
        // The inner block closes both files, and so flushes them, before the commands below read
        // them.
        std::ofstream txt(dir + "/forms.txt");
        for (const std::string& l : lines) txt << gen_packets_text(l) << "\n";
        std::ofstream conf(dir + "/forms.conf");
        // Audio comes from standard input and goes nowhere. The rate and modem must match the
        // sound gen_packets makes, and port 0 keeps direwolf from opening its network ports.
        conf << "ADEVICE stdin null\nACHANNELS 1\nARATE 44100\nCHANNEL 0\nMODEM 1200\nAGWPORT 0\nKISSPORT 0\n";
    }
    command_output("gen_packets -o " + dir + "/forms.wav " + dir + "/forms.txt >/dev/null 2>&1");
    const std::string console =
        command_output("direwolf -t 0 -c " + dir + "/forms.conf - < " + dir + "/forms.wav 2>&1");
    std::map<std::string, Decoded> out;
    const std::regex frame(R"(^\[\d[^\]]*\] ([A-Z0-9-]+)>)");
    const std::regex where(R"(^([NS]) (\d+) ([\d.]+), ([EW]) (\d+) ([\d.]+)(.*)$)");
    const std::regex mph(R"((\d+) MPH)"), course(R"(course (\d+))"), alt(R"(alt (-?\d+) ft)");
    std::istringstream in(console);
    std::string line, call;
    std::smatch m;
    while (std::getline(in, line)) {
        // A frame line names the sender and a later line gives its position, so the call is
        // remembered in between. A frame without a position is simply replaced by the next frame's
        // call, and the call is cleared once used so that a further position line is not credited
        // to it.
        if (std::regex_search(line, m, frame)) {
            call = m[1];
        } else if (!call.empty() && std::regex_match(line, m, where)) {
            Decoded d;
            d.lat = (std::stod(m[2]) + std::stod(m[3]) / 60) * (m[1] == "S" ? -1 : 1);
            d.lon = (std::stod(m[5]) + std::stod(m[6]) / 60) * (m[4] == "E" ? -1 : 1);
            // The searches below overwrite m, so the degrees are read first and the tail is
            // copied. The copy must be a named string, because m then points into it.
            const std::string rest = m[7];
            if (std::regex_search(rest, m, mph)) d.mph = std::stoi(m[1]);
            if (std::regex_search(rest, m, course)) d.course = std::stoi(m[1]);
            if (std::regex_search(rest, m, alt)) d.feet = std::stoi(m[1]);
            out[call] = d;
            call.clear();
        }
    }
    return out;
}

// Line makers for each form, with random values.
struct Forms {
    // A fixed seed repeats the same lines from run to run, so a failure can be reproduced with the
    // same library.
    std::mt19937 rng{20261231};
    int serial = 0;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    std::string call() {
        // Serial 37 gives "QQ7DAZ": the units are the digit and the tens the next letter. Calls
        // repeat only after 6760, which matters because direwolf's results are keyed by source
        // call.
        std::string c = "QQ" + std::to_string(serial % 10) + std::string(1, static_cast<char>('A' + serial / 10 % 26)) +
                        std::string(1, static_cast<char>('A' + serial / 260 % 26)) + "Z";
        ++serial;
        return c;
    }
    // This does not advance the serial, so it must follow a fresh call() for the name to be new.
    std::string name() { return "OBJ" + std::to_string(serial) + "X"; }

    struct Spot {
        int lat_deg, lat_min, lat_hun, lon_deg, lon_min, lon_hun;
        bool north, west;
        double lat() const { return (lat_deg + (lat_min + lat_hun / 100.0) / 60) * (north ? 1 : -1); }
        double lon() const { return (lon_deg + (lon_min + lon_hun / 100.0) / 60) * (west ? 1 : -1); }
    };
    // A random spot, the quadrant taken in turn.
    Spot spot() {
        // 0 is north-west, 1 north-east, 2 south-west and 3 south-east. The serial moves on only
        // in call(), so two spots with no call between them share a quadrant.
        const int q = serial % 4;
        return {pick(1, 84), pick(0, 59), pick(0, 99), pick(1, 178), pick(0, 59), pick(0, 99), q < 2, q % 2 == 0};
    }
    static std::string text(const Spot& s) {
        return zero_pad(s.lat_deg, 2) + zero_pad(s.lat_min, 2) + "." + zero_pad(s.lat_hun, 2) + (s.north ? "N" : "S");
    }
    static std::string lon_text(const Spot& s) {
        return zero_pad(s.lon_deg, 3) + zero_pad(s.lon_min, 2) + "." + zero_pad(s.lon_hun, 2) + (s.west ? "W" : "E");
    }
    char overlay() {
        const int k = pick(0, 35);
        return static_cast<char>(k < 10 ? '0' + k : 'A' + k - 10);
    }
    // Digits are filled from the right, with '!' as zero, and anything beyond the given width is
    // dropped. 100 in two digits is 1 and 9, written as characters 34 and 42.
    static std::string base91(long v, int digits) {
        std::string s(static_cast<size_t>(digits), '!');
        for (int i = digits - 1; i >= 0; --i, v /= 91) s[static_cast<size_t>(i)] = static_cast<char>(33 + v % 91);
        return s;
    }
    // 13 compressed characters of the spot: table, position, symbol, and kind 0 course/speed,
    // 1 altitude, 2 range, 3 nothing.
    std::string compressed(const Spot& s, char table, char symbol, int kind) {
        // Latitude counts down from the north pole and longitude eastward from 180 west; lon() has
        // west positive, hence the subtraction. 80 north is 10 x 380926 = 3809260, whose digits 5,
        // 5, 0, 0 give "&&!!". Both scales keep the largest value, 68566680, below 91 to the
        // fourth, so four digits suffice.
        const long y = std::lround(380926.0 * (90 - s.lat()));
        const long x = std::lround(190463.0 * (180 - s.lon()));
        std::string out = std::string(1, table) + base91(y, 4) + base91(x, 4) + symbol;
        if (kind == 0) {
            const int knots = pick(1, 120);
            // The course goes in steps of four degrees. Stopping at 89 makes 'z' the highest
            // character, one short of the '{' that marks a range.
            out += static_cast<char>(33 + pick(1, 89));
            // The speed is a power of 1.08, less one. 36 knots gives log 37 / log 1.08 = 46.9,
            // sent as 47, which reads back as 36.2.
            out += static_cast<char>(33 + std::lround(std::log(knots + 1) / std::log(1.08)));
            out += 'G';
        } else if (kind == 1) {
            // The altitude is a power of 1.002, so rounding costs at most about 0.1 percent. 30000
            // feet gives about 5160, which fits two digits and keeps the first clear of '{'. The
            // closing 'Q', where course and speed have 'G', tells the two readings apart.
            const long v = std::lround(std::log(pick(10, 30000)) / std::log(1.002));
            out += base91(v, 2) + "Q";
        } else if (kind == 2) {
            out += "{" + std::string(1, static_cast<char>(33 + pick(0, 60))) + "G";
        } else {
            out += "  G";
        }
        return out;
    }
    char compressed_table() {
        const int k = pick(0, 3);
        // An overlay digit is sent as a letter from a to j, because a field starting with a digit
        // would look like a plain latitude.
        return k == 0 ? '/' : k == 1 ? '\\' : k == 2 ? static_cast<char>('A' + pick(0, 25)) : static_cast<char>('a' + pick(0, 9));
    }
    std::string destination_line(bool current) {
        const Spot s = spot();
        const int lat_digits[6] = {s.lat_deg / 10, s.lat_deg % 10, s.lat_min / 10, s.lat_min % 10, s.lat_hun / 10, s.lat_hun % 10};
        const bool offset = s.lon_deg < 10 || s.lon_deg >= 100;
        std::string dest;
        for (int i = 0; i < 6; ++i) {
            // Each destination character carries a latitude digit and one flag: 'P' plus the digit
            // when set, '0' plus the digit when clear. The last three flags are north, longitude
            // offset and west. 38 59.11 N, 76 W with the first three set gives "SXUY1Q".
            const bool bit = i < 3 ? pick(0, 1) == 1 : i == 3 ? s.north : i == 4 ? offset : s.west;
            dest += static_cast<char>((bit ? 'P' : '0') + lat_digits[i]);
        }
        int d = s.lon_deg;
        // The degrees are folded into 10 to 99, and the offset flag tells the reader to undo it: 5
        // becomes 95, 105 becomes 85 and 178 becomes 78. The test for 110 must come before the one
        // for 100.
        d = d < 10 ? d + 90 : d >= 110 ? d - 100 : d >= 100 ? d - 20 : d;
        const int speed = pick(0, 150), course = pick(0, 359);
        std::string info(1, current ? '`' : '\'');
        info += static_cast<char>(d + 28);
        // Minutes below 10 are raised by 60, so 5 is sent as 65. The hundredths are not raised, so
        // they can give control characters, one reason gen_packets_text escapes bytes.
        info += static_cast<char>((s.lon_min < 10 ? s.lon_min + 60 : s.lon_min) + 28);
        info += static_cast<char>(s.lon_hun + 28);
        info += static_cast<char>(speed / 10 + 28);
        // This byte shares the units of the speed with the hundreds of the course. Speed 36 and
        // course 251 are sent as 3, 62 and 51, each plus 28.
        info += static_cast<char>(speed % 10 * 10 + course / 100 + 28);
        info += static_cast<char>(course % 100 + 28);
        info += ">/";
        // The height is sent with 10000 added, in three digits: 120 becomes 10120, with digits 1,
        // 20 and 19.
        if (pick(0, 1)) info += base91(pick(0, 3000) + 10000, 3) + "}";
        return call() + ">" + dest + ",WIDE1-1:" + info + "mobile";
    }

    // Every form: the line and the name its entry has.
    std::vector<std::pair<std::string, std::string>> lines(int rounds) {
        std::vector<std::pair<std::string, std::string>> out;
        // The arguments come name first, but the stored pair has the line first.
        auto add = [&](const std::string& c, const std::string& l) { out.emplace_back(l, c); };
        for (int r = 0; r < rounds; ++r) {
            Spot s = spot();
            std::string c = call();
            add(c, c + ">QEVA:=" + text(s) + "/" + lon_text(s) + "-messages");
            s = spot(), c = call();
            add(c, c + ">QEVA:!" + text(s) + overlay() + lon_text(s) + "#overlay");
            s = spot(), c = call();
            add(c, c + ">QEVA:/" + zero_pad(pick(0, 23), 2) + zero_pad(pick(0, 59), 2) + zero_pad(pick(0, 59), 2) + "h" +
                       text(s) + "/" + lon_text(s) + ">" + zero_pad(pick(1, 360), 3) + "/" + zero_pad(pick(1, 99), 3) + "moving");
            for (int kind = 0; kind < 4; ++kind) {
                s = spot(), c = call();
                const std::string head = kind % 2 ? "@092345z" : "!";
                add(c, c + ">QEVA:" + head + compressed(s, compressed_table(), kind == 1 ? 'O' : '>', kind) + "compressed");
            }
            // A round has one current and one old fix, and the order changes from round to round.
            // The call is made inside the line, so it is cut back out for the name.
            std::string l = destination_line(r % 2 == 0);
            add(left(l, instr(l, ">") - 1), l);
            l = destination_line(r % 2 == 1);
            add(left(l, instr(l, ">") - 1), l);
            s = spot(), c = call();
            std::string n = name();
            // The object's name fills exactly nine columns and its entry is stored under that
            // name, not the sender's call. The item form below has no padding; the '!' ends its
            // name.
            add(n, c + ">QEVA:;" + pad(n, 9) + "*092345z" + text(s) + overlay() + lon_text(s) + "-object");
            s = spot(), c = call(), n = name();
            add(n, c + ">QEVA:;" + pad(n, 9) + "*092345z" + compressed(s, compressed_table(), '@', 3) + "object");
            s = spot(), c = call(), n = name();
            add(n, c + ">QEVA:)" + n + "!" + text(s) + "\\" + lon_text(s) + "+item");
        }
        return out;
    }
};

class LaterFormsDireWolf : public DecodeTest {
protected:
    std::shared_ptr<FakeSerialPort> port = std::make_shared<FakeSerialPort>(1);
    void SetUp() override {
        DecodeTest::SetUp();
        st.tnc.tnc_port = port;
    }
};

TEST_F(LaterFormsDireWolf, PositionsAgreeWithDireWolf) {
    if (!have_direwolf())
        GTEST_SKIP() << "direwolf or gen_packets is not installed (Debian package direwolf; "
                        "scripts/setup installs it): the comparison is not run";
    // The example lines Dire Wolf decodes, then lines of every form.
    std::vector<std::pair<std::string, std::string>> lines = {
        {"QQ1AB>QEVA:=3859.11N/07629.11W-Home, messages welcome", "QQ1AB"},
        {"QQ2BBB-1>QEVA:!3859.11NS07629.11W#Digi with overlay S", "QQ2BBB-1"},
        {"QQ3CCC>QEVA:/123456h3859.11N/07629.11W>090/036Moving, time of day", "QQ3CCC"},
        {"QQ4DDD>QEVA:!/:h_$;/mP>7P;compressed moving", "QQ4DDD"},
        {"QQ4DDD-2>QEVA:@092345z/4K!!NK`a-H!Scompressed altitude", "QQ4DDD-2"},
        {"QQ4DDD-1>QEVA:=S_X**taWX#{?!compressed with range", "QQ4DDD-1"},
        {"QQ5EEE-9>SXUY1Q:`h9'\x1e\x1cv>/mobile", "QQ5EEE-9"},
        {"QQ5EEE-7>3351P0,RELAY*:'O(\x1c\x1c\x1c\x1c>/\"54}old fix", "QQ5EEE-7"},
        {"QQ6FFF>QEVA:;FIELDDAY *092345z3859.11N/07629.11W-Field day site", "FIELDDAY"},
        {"QQ6FFG>QEVA:;STORM    *092345z\\AX!!:5EE@  !Hurricane", "STORM"},
        {"QQ7GGG>QEVA:)AID#2!3859.11N/07629.11W+First aid", "AID#2"},
    };
    Forms forms;
    for (auto& l : forms.lines(8)) lines.push_back(l);

    std::vector<std::string> texts;
    for (const auto& l : lines) texts.push_back(l.first);
    const std::map<std::string, Decoded> oracle = direwolf_decode(texts, fake.dir.string());
    // With 11 examples and 8 rounds of 12 there are 107 lines, and the integer limit is 96, so at
    // least 97 senders must be decoded. A few frames lost in the audio are tolerated.
    ASSERT_GT(oracle.size(), lines.size() * 9 / 10) << "Dire Wolf decoded too few of the frames";

    int compared = 0;
    for (const auto& [line, name] : lines) {
        SCOPED_TRACE(line);
        port->push(line + "\r");
        tnc_receive(st, pf);
        // Direwolf's result is found by the sender's call, while the station table is searched by
        // the entry's name. The two differ for objects and items.
        const std::string call = left(line, instr(line, ">") - 1);
        const auto d = oracle.find(call);
        if (d == oracle.end()) continue;  // a frame the modem missed
        const int i = find_station(st, pad(name, 10));
        ASSERT_GE(i, 0) << name;
        const std::string& rec = st.tables.stations[i];
        const RecordPosition pos = text_to_degrees(rec);
        EXPECT_NEAR(pos.lat, d->second.lat, 0.01) << rec;
        EXPECT_NEAR(pos.lon, d->second.lon, 0.01) << rec;
        // A '/' in column 48 shows that the record holds a course in 45 to 47 and a speed from 49;
        // other records have comment text there. The record's speed is in knots and direwolf's in
        // miles per hour: 36 becomes 41.4.
        if (d->second.course >= 0 && at(rec, 48) == '/') {
            EXPECT_NEAR(val(mid(rec, 45, 3)), d->second.course, 1) << rec;
            EXPECT_NEAR(val(mid(rec, 49, 3)) * 1.15078, d->second.mph, 2) << rec;
        }
        if (d->second.feet != -99999) {
            const int a = instr(rec, "/A=");
            ASSERT_GT(a, 0) << rec;
            // The allowance grows with height because the compressed form rounds by proportion: at
            // 10000 feet it is 21.
            EXPECT_NEAR(val(mid(rec, a + 3, 6)), d->second.feet, 1 + std::abs(d->second.feet) / 500.0) << rec;
        }
        ++compared;
    }
    // Missed frames are skipped above, so this count keeps the test from passing with little or
    // nothing compared.
    EXPECT_GT(compared, static_cast<int>(lines.size()) * 9 / 10);
}

}  // namespace
}  // namespace qeva::test
