// The gpsd port form: gpsd's output turned into receiver output, the device texts, a port
// against a local server that plays gpsd (and one that is not gpsd at all), and the whole
// station against the real daemon through gpsfake (skipped when gpsd-clients is missing).
#include "platform/gpsd_port.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/station.h"
#include "core/station_ops.h"
#include "control/main_loop.h"
#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"
#include "sensors/nmea_output.h"
#include "support/fake_platform.h"
#include "support/nmea_sample.h"
#include "tnc/tnc_ports.h"
#include "util/errors.h"
#include "util/text.h"
#include "support/loopback.h"

namespace qeva {
namespace {

// The two sample sentences differ on purpose. kGga ends in a checksum and is 65 characters long,
// 67 once CR LF is added. kVtg has no checksum and is 38 long, 40 with CR LF. The tests expect
// both to come through, so the stream must not drop a sentence because its checksum is absent.
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";
const std::string kVtg = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K";

TEST(GpsdStream, OnlyWholeSentencesWithCrLf) {
    // The feeds go in one after another, as separate reads from the socket would. ready is the
    // whole text expected after the last of them, with CR LF even where the input ended in a bare
    // LF.
    struct Case {
        std::vector<std::string> feeds;
        std::string ready;
    } cases[] = {
        {{"{\"class\":\"VERSION\"}\n", kGga + "\r\n"}, kGga + "\r\n"},
        {{kGga.substr(0, 20), kGga.substr(20) + "\n"}, kGga + "\r\n"},  // split across reads
        {{kGga}, ""},                                                   // no line end yet
        {{"{\"class\":\"TPV\",\"lat\":48.1", "17}\n" + kVtg + "\n"}, kVtg + "\r\n"},
        {{std::string(600, '$') + "\n" + kVtg + "\n"}, kVtg + "\r\n"},  // over-long line
        {{std::string("\x00\xff\x80$GP\n", 8), "HTTP/1.0 200 OK\r\n"}, ""},  // binary, not gpsd
        {{"\n\r\n$\n"}, "$\r\n"},
    };
    for (const Case& c : cases) {
        // A new stream for each case, because an unfinished line stays inside the stream and would
        // be joined to the next case's first feed.
        GpsdStream s;
        for (const std::string& f : c.feeds) s.feed(f);
        EXPECT_EQ(s.ready(), c.ready) << c.feeds[0].substr(0, 30);
    }
    // Without cut() the two halves would join into a good GGA sentence from two different
    // connections. With it the first 30 characters are forgotten, and the rest, starting ".000,E",
    // has no leading "$" and is dropped as well, so only the VTG is left.
    GpsdStream cut;
    cut.feed(kGga.substr(0, 30));
    cut.cut();  // the connection went away mid-sentence
    cut.feed(kGga.substr(30) + "\n" + kVtg + "\n");
    EXPECT_EQ(cut.ready(), kVtg + "\r\n");
    GpsdStream flood;
    // 1000 sentences of 67 bytes with nobody reading. What is kept must fit in kMaxWaiting and
    // still begin at the start of a sentence, so a cut through the middle of the oldest one would
    // fail here.
    for (int i = 0; i < 1000; ++i) flood.feed(kGga + "\n");
    EXPECT_LE(length(flood.ready()), GpsdStream::kMaxWaiting);
    EXPECT_EQ(left(flood.ready(), 7), "$GPGGA,");
}

TEST(GpsdStream, DeviceTexts) {
    // An address with several colons and no brackets is taken whole as the host, so "gpsd:::1"
    // gives "::1" with the default port. A port for such an address needs the brackets. An empty
    // host or an empty port after its colon is refused.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        const char* port;
    } cases[] = {
        {"gpsd", true, "localhost", "2947"},
        {"gpsd:10.1.2.3", true, "10.1.2.3", "2947"},
        {"gpsd:gps.lan:3000", true, "gps.lan", "3000"},
        {"gpsd:[::1]:3000", true, "::1", "3000"},
        {"gpsd:[::1]", true, "::1", "2947"},
        {"gpsd:::1", true, "::1", "2947"},
        {"gpsd:", false, "", ""},
        {"gpsd:host:", false, "", ""},
        {"gpsdx", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string host, port;
        EXPECT_EQ(parse_gpsd_device(c.text, host, port), c.ok) << c.text;
        // After a refusal only the result counts; what host and port then hold is not part of the
        // rule.
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

// A listening socket on 127.0.0.1 that plays the server side.
struct LocalServer {
    int listener = -1, peer = -1;
    std::string port;
    LocalServer() {
        const test::LoopbackListener l = test::listen_on_loopback(4);
        listener = l.fd;
        port = std::to_string(l.port);
    }
    ~LocalServer() {
        if (peer >= 0) ::close(peer);
        if (listener >= 0) ::close(listener);
    }
    // Waits at most two seconds, so a client that never connects fails the test instead of hanging
    // it. The accepted socket closes on exec, so no program started by a test can hold the
    // connection open.
    bool accept_peer() {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        return peer >= 0;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise SIGPIPE
    // would end the whole test program.
    void send(const std::string& s) { ::send(peer, s.data(), s.size(), MSG_NOSIGNAL); }
    // One read of up to 512 bytes. A timeout, a closed connection and an error all come back as an
    // empty text, which then fails the caller's comparison with the expected request.
    std::string receive() {
        char buf[512];
        pollfd p{peer, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return "";
        const ssize_t n = ::recv(peer, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
    }
    void hang_up() {
        ::close(peer);
        // Marks the peer as closed, so the destructor does not close the same descriptor number a
        // second time.
        peer = -1;
    }
};

// Polls the port until it has n bytes or two seconds passed.
int wait_for(GpsdPort& port, int n) {
    // The calls to waiting() are also what move the port along, so sleeping alone would not do. A
    // port that is gone ends the wait early, which lets a caller pass an n that is never reached
    // just to wait for the loss.
    for (int i = 0; i < 200; ++i) {
        const int w = port.waiting();
        if (w >= n || port.is_gone()) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port.waiting();
}

TEST(GpsdPortTest, AsksForNmeaAndHandsOnSentencesOnly) {
    LocalServer server;
    GpsdPort port(2, "127.0.0.1", server.port);
    ASSERT_TRUE(server.accept_peer());
    port.waiting();  // finishes the connect
    EXPECT_EQ(server.receive(), "?WATCH={\"enable\":true,\"nmea\":true};\n");
    // Three things in one send: a JSON line to be left out, a whole sentence, and the first ten
    // characters of the next, "$GPVTG,054". Only the GGA may count as waiting, 65 + 2 = 67 bytes.
    server.send("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n" + kGga + "\r\n" + kVtg.substr(0, 10));
    ASSERT_EQ(wait_for(port, length(kGga) + 2), length(kGga) + 2);
    EXPECT_EQ(port.read(1000), kGga + "\r\n");
    port.write("$GPGGA,ignored\r\n");  // accepted, dropped
    port.set_modem_control(0);
    // Both lines still read as raised after being set to 0, since a socket has no modem lines to
    // lower.
    EXPECT_EQ(port.modem_control(), kModemDtr | kModemRts);
    server.send(kVtg.substr(10) + "\n");
    ASSERT_EQ(wait_for(port, length(kVtg) + 2), length(kVtg) + 2);
    EXPECT_EQ(port.read(1000), kVtg + "\r\n");
    server.send(kGga.substr(0, 30));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(port.waiting(), 0);  // half a sentence is not handed on
    server.hang_up();  // gpsd went away mid-sentence
    wait_for(port, 1000);
    EXPECT_TRUE(port.is_gone());
    EXPECT_EQ(port.waiting(), 0);
    EXPECT_THROW(port.read(10), QevaError);
}

TEST(GpsdPortTest, StationWritesAreDroppedAndSaidOnce) {
    LocalServer server;
    auto port = std::make_shared<GpsdPort>(2, "127.0.0.1", server.port);
    ASSERT_TRUE(server.accept_peer());
    port->waiting();
    EXPECT_EQ(server.receive(), "?WATCH={\"enable\":true,\"nmea\":true};\n");
    test::FakePlatform fake("qeva-gpsd-writes");
    Station st;
    st.tnc.sensor_port = port;
    st.settings.nmea_output = -1;
    st.tables.stations[0] = pad("QQ0OWN    221200 @221200z3859.12N/07643.21Wy090/025", 80);
    send_nmea_position(st, fake.pf, 0);
    const Screen& sc = fake.pf.screen;
    EXPECT_EQ(mid(sc.text_row(sc.display_page(), 1), 60, 20), " SENSOR PORT IS GPSD");
    // Blanks the notice by hand, so that if the second send showed it again the next check would
    // see it.
    fake.pf.screen.print_at(1, 60, space(20), 15);
    send_nmea_position(st, fake.pf, 0);
    EXPECT_EQ(mid(sc.text_row(sc.display_page(), 1), 60, 20), space(20));  // said once
    server.hang_up();
}

// The operator reads which port failed and why, as for every other port.
TEST(GpsdPortTest, AGpsdThatGoesAwayIsNamedInTheFailure) {
    LocalServer server;
    test::FakePlatform fake("qeva-gpsd-gone");
    std::vector<std::string> log;
    // Collects the diagnostic lines so that they can be counted: the lost port is polled many
    // times but must be reported once.
    fake.pf.diagnostic = [&](const std::string& line) { log.push_back(line); };
    Station st;
    st.settings.gps_on_sensor = -1;
    st.settings.sensor_port = "COM2:";
    st.tnc.sensor_port = std::make_shared<GpsdPort>(2, "127.0.0.1", server.port);
    ASSERT_TRUE(server.accept_peer());
    sensor_waiting(st);
    server.hang_up();
    // The loss shows only when the port is polled, and sensor_waiting() then lets go of
    // st.tnc.sensor_port. That empty pointer ends the loop; 200 rounds of 10 ms bound it.
    for (int i = 0; i < 200 && st.tnc.sensor_port; ++i) {
        sensor_waiting(st);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    keep_ports_open(st, fake.pf);
    // Closed or reset, as the peer's unread bytes decide.
    const std::string which = "COM2: gpsd:127.0.0.1:" + server.port + ": ";
    EXPECT_EQ(left(st.tnc.sensor_failure, length(which)), which) << st.tnc.sensor_failure;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(which), std::string::npos) << log[0];
}

TEST(GpsdPortTest, RefusedConnectionIsAPortFailure) {
    std::string free_port;
    {
        // Opened only to learn a port number. The listener closes at the end of this block, so the
        // connection below meets a port where nobody listens.
        LocalServer closed;
        free_port = closed.port;
    }
    // The refusal may come at once, as a DeviceIO error from the constructor, or later, when
    // polling finds the port gone. Either counts as the port failure.
    bool failed = false;
    try {
        GpsdPort port(2, "127.0.0.1", free_port);
        wait_for(port, 1);
        failed = port.is_gone();
    } catch (const QevaError& e) {
        failed = e.number() == static_cast<int>(ErrorCode::DeviceIO);
    }
    EXPECT_TRUE(failed);
    // The .invalid domain is reserved and never resolves, so the name lookup has to fail, and that
    // must throw from the constructor.
    EXPECT_THROW(GpsdPort(2, "no-such-host.invalid", "2947"), QevaError);
}

// ---------------------------------------------------------------------------------------------
// The station against gpsd itself, through gpsfake replaying a recorded log.

constexpr const char* kGpsfake = "/usr/bin/gpsfake";

std::string free_tcp_port() {
    // The number is copied into the result before s closes its listener, which leaves the port for
    // gpsfake's daemon to bind.
    LocalServer s;
    return s.port;
}

// gpsfake in its own process group, ended by its id.
struct Gpsfake {
    pid_t pid = -1;
    Gpsfake(const std::string& port, const std::filesystem::path& log) {
        // A failed fork leaves pid at -1, and stop() then has nothing to end. The child must never
        // return into the test code: it either becomes gpsfake or exits with 127.
        pid = ::fork();
        if (pid == 0) {
            ::setpgid(0, 0);
            const std::string l = log.string();
            ::execl(kGpsfake, "gpsfake", "-1", "-q", "-P", port.c_str(), "-c", "0.1", l.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(pid, pid);
    }
    // The negative id signals the whole group, so the gpsd that gpsfake started ends too. Waiting
    // reaps gpsfake, and pid = -1 makes a later call, such as the destructor's, do nothing.
    void stop() {
        if (pid <= 0) return;
        ::kill(-pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    ~Gpsfake() { stop(); }
};

// A recorded log: the same fix again and again, as a receiver standing still sends it.
void write_log(const std::filesystem::path& path, const std::string& lat, const std::string& lon,
               int bursts) {
    // lat and lon are each a full position, latitude and longitude together: the first goes into
    // the GGA sentence, the second into the RMC, so callers pass the same text twice.
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < bursts; ++i) {
        // The seconds run from 10 to 59 and start again: burst 0 is 123510, burst 49 is 123559,
        // burst 50 is 123510 once more.
        const std::string t = "1235" + zero_pad(10 + i % 50, 2);
        out << test::nmea_with_checksum("GPGGA," + t + "," + lat + ",1,08,0.9,545.4,M,46.9,M,,") << "\r\n"
            << test::nmea_with_checksum("GPVTG,054.7,T,,M,005.5,N,010.2,K") << "\r\n"
            << test::nmea_with_checksum("GPRMC," + t + ",A," + lon + ",005.5,054.7,221226,,") << "\r\n";
    }
}

class GpsdStation : public testing::Test {
protected:
    // Members are built in the order declared, and later ones use earlier ones: files needs dir,
    // speaker reads clock, and pf is made from all the devices above it.
    std::filesystem::path dir = test::fresh_test_folder("qeva-gpsd", {"LOGS"});
    RealClock clock;
    Files files{dir};
    Screen screen;
    Keyboard keyboard;
    Speaker speaker{[this] { return clock.elapsed(); }, false};
    RealSerialPorts serial;
    Platform pf{clock, files, screen, keyboard, speaker, serial};
    Station st;
    std::string port = free_tcp_port();

    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still removes the folder.
        if (!std::filesystem::exists(kGpsfake)) GTEST_SKIP() << "gpsfake missing: apt-get install gpsd gpsd-clients";
        serial.set_notice({});
        // Gives port 2 the gpsd device text. The station itself only knows "COM2:", so opening,
        // failing and reopening take the same path as for a real serial port.
        serial.set_device(2, "gpsd:127.0.0.1:" + port);
        Settings& s = st.settings;
        s.tnc_in_use = 0;
        s.gps_on_sensor = -1;
        s.sensor_port = "COM2:";
        s.refresh_period = 1;
        st.tables.stations[0] = pad("QQ0OWN    221200 @221200z3859.12N/07643.21Wy", 80);
        rebuild_time_texts(st, pf);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the main loop until done() or the seconds have passed.
    template <class Done>
    bool run_until(double seconds, Done done) {
        const double end = clock.elapsed() + seconds;
        while (clock.elapsed() < end) {
            // Idles only after a pass that reports nothing done, so waiting input is worked off
            // without delay.
            if (!main_loop_pass(st, pf)) clock.idle(0.01);
            if (done()) return true;
        }
        return false;
    }
    // Columns count from 1. In the record set up above the position starts at column 26 and takes
    // 18 characters, followed by the symbol at 44 and course/speed from 45.
    std::string own(int from, int n) const { return mid(st.tables.stations[0], from, n); }
};

TEST_F(GpsdStation, OwnStationTakesTheLogsPositionCourseAndSpeed) {
    write_log(dir / "fix.nmea", "4807.038,N,01131.000,E", "4807.038,N,01131.000,E", 40);
    Gpsfake gpsfake(port, dir / "fix.nmea");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // gpsd listening
    open_sensor_port(st, pf);
    // Digits are cut, not rounded: 4807.038 becomes 4807.03, course 054.7 becomes 054 and speed
    // 005.5 becomes 005.
    EXPECT_TRUE(run_until(12, [&] { return own(26, 26) == "4807.03N/01131.00Ey054/005"; }))
        << st.tables.stations[0];
}

TEST_F(GpsdStation, GpsdStoppedIsShownAndItsRestartBringsTheFixesBack) {
    write_log(dir / "first.nmea", "4807.038,N,01131.000,E", "4807.038,N,01131.000,E", 200);
    write_log(dir / "second.nmea", "3351.100,S,15112.120,E", "3351.100,S,15112.120,E", 200);
    auto gpsfake = std::make_unique<Gpsfake>(port, dir / "first.nmea");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    open_sensor_port(st, pf);
    ASSERT_TRUE(run_until(12, [&] { return own(26, 18) == "4807.03N/01131.00E"; })) << st.tables.stations[0];
    // Taken after the first fix, so errors counted while the station was still connecting are not
    // mistaken for the loss of gpsd.
    const int errors = st.loop.error_count;
    gpsfake->stop();  // gpsfake stops half-way through its log
    EXPECT_TRUE(run_until(5, [&] { return st.loop.error_count > errors; }));
    EXPECT_EQ(own(26, 18), "4807.03N/01131.00E");  // the position stays as it was
    // The new Gpsfake is constructed before the old object is destroyed, so the stop() above is
    // what frees the port for it. The test does not open the sensor port again; the main loop has
    // to reconnect by itself.
    gpsfake = std::make_unique<Gpsfake>(port, dir / "second.nmea");
    EXPECT_TRUE(run_until(25, [&] { return own(26, 18) == "3351.10S/15112.12E"; }))
        << st.tables.stations[0];
}

}  // namespace
}  // namespace qeva
