// A serial adaptor pulled and plugged back: the station notices the device is gone, closes it,
// and opens it again by its path, so packets sent after its return reach the tables. socat
// stands in for the adaptor: a pseudo-terminal pair whose one end is linked under a fixed path.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/station.h"
#include "core/station_ops.h"
#include "platform/pty_port.h"
#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"
#include "support/fake_platform.h"
#include "tnc/tnc_control.h"
#include "control/tnc_receive.h"
#include "util/text.h"
#include "support/loopback.h"

// POSIX leaves this declaration to the program; plug() hands it to posix_spawnp so that socat runs
// with the test's own environment.
extern char** environ;

namespace qeva::test {
namespace {

namespace fs = std::filesystem;

int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The shell's exit status is 0 only when it finds the command; its output is thrown away.
bool have_socat() { return std::system("command -v socat >/dev/null 2>&1") == 0; }

// One socat run linking "tnc" (the station's side) and "peer" (the TNC's side) in a folder.
class Adaptor {
public:
    explicit Adaptor(const fs::path& dir) : dir_(dir) {}
    // Ends the child process even when a failed assertion leaves the test early.
    ~Adaptor() { pull(); }

    // True only once both links exist and the peer end is open. socat makes the links some time
    // after it is spawned, so they are polled for up to five real seconds.
    bool plug() {
        std::string a = "pty,raw,echo=0,link=" + (dir_ / "tnc").string();
        std::string b = "pty,raw,echo=0,link=" + (dir_ / "peer").string();
        std::vector<char*> argv{const_cast<char*>("socat"), a.data(), b.data(), nullptr};
        if (posix_spawnp(&pid_, "socat", nullptr, nullptr, argv.data(), environ) != 0) return false;
        const double end = monotonic_seconds() + 5;
        while (monotonic_seconds() < end) {
            if (fs::exists(dir_ / "tnc") && fs::exists(dir_ / "peer")) {
                // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling
                // terminal, and O_NONBLOCK keeps a write from waiting on a full buffer.
                peer_ = ::open((dir_ / "peer").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
                return peer_ >= 0;
            }
            usleep(5000);
        }
        return false;
    }

    // Can be called twice, as the destructor does after a test's own pull: the reset members make
    // the second call do nothing. Waiting for the child to exit keeps the old socat from
    // overlapping with the next plug().
    void pull() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        pid_ = 0;
    }

    void send(const std::string& line) {
        std::string bytes = line + "\r";
        // A failed ASSERT returns from send() only, not from the test that called it.
        ASSERT_EQ(::write(peer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

private:
    fs::path dir_;
    pid_t pid_ = 0;
    int peer_ = -1;
};

class PortReturnTest : public testing::Test {
protected:
    FakePlatform fake{"qeva-return", {"SYSTEM"}};
    RealSerialPorts ports;
    // Everything but the ports is fake: bytes travel in real time, while the retry delay passes
    // only when a test advances the clock.
    Platform pf{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};
    Station st;
    std::vector<std::string> log;

    void SetUp() override {
        if (!have_socat()) GTEST_SKIP() << "socat is not installed (scripts/setup installs it)";
        // Index 0 is the station's own entry, so received() counts only an index above 0 as found.
        st.tables.stations[0] = pad("QQ0OWN-9", 80);
        st.tables.heard[0] = pad("QQ0OWN-9", 120);
        st.tables.receipt_time = "211200 ";
        st.settings.tnc_port = "COM1:";
        st.settings.tnc_baud = "9600";
        st.screen_name = "MAP";
        pf.diagnostic = [this](const std::string& line) { log.push_back(line); };
        // COM1 is tied to a path, not to an open device; the link does not exist until plug()
        // runs.
        ports.set_device(1, (fake.dir / "tnc").string());
    }

    // Receives for up to two real seconds, until the station is in the table.
    bool received(const std::string& call) {
        const double end = monotonic_seconds() + 2;
        while (monotonic_seconds() < end) {
            keep_ports_open(st, pf);
            // Nine or fewer bytes are left to gather. The "before" packet is 39 bytes with its
            // carriage return, well over that.
            if (tnc_waiting(st) > 9) tnc_receive(st, pf);
            if (find_station(st, pad(call, 10)) > 0) return true;
            usleep(2000);
        }
        return false;
    }
};

TEST_F(PortReturnTest, AVanishedDeviceIsReopenedByPathAndHeardAgain) {
    Adaptor adaptor(fake.dir);
    ASSERT_TRUE(adaptor.plug());
    ASSERT_TRUE(open_tnc_port(st, pf));
    adaptor.send("QQ2BBB>QEVA:!3859.11N/07629.11W-before");
    ASSERT_TRUE(received("QQ2BBB"));

    adaptor.pull();
    // At least 0.4 real seconds of passes, ending as soon as the port is dropped.
    for (int i = 0; i < 200 && st.tnc.tnc_port; ++i) {
        keep_ports_open(st, pf);
        tnc_waiting(st);
        usleep(2000);
    }
    keep_ports_open(st, pf);
    EXPECT_EQ(st.tnc.tnc_port, nullptr) << "the gone device was noticed and closed";
    EXPECT_NE(st.tnc.tnc_failure, "");
    // The count covers the whole test so far, so neither the first open nor the repeated passes
    // may have logged a line.
    EXPECT_EQ(log.size(), 1u) << "one line for the operator's log";

    ASSERT_TRUE(adaptor.plug());
    // The device is back before the clock moves, so the retry that now falls due finds it.
    fake.clock.advance(kPortRetrySeconds + 1);
    keep_ports_open(st, pf);
    ASSERT_NE(st.tnc.tnc_port, nullptr) << "opened again by its path";
    EXPECT_EQ(st.tnc.tnc_failure, "");
    // A new call sign, since QQ2BBB is already in the table and would be found without any
    // reception.
    adaptor.send("QQ3CCC>QEVA:!3859.11N/07629.11W-after");
    EXPECT_TRUE(received("QQ3CCC")) << "a packet after the return reaches the tables";
}

// A TNC program on the station's pseudo-terminal that closes it and opens it again (restarted,
// or another one in its place) has lost its set-up, as a TCP TNC that connects again has: it
// gets the set-up again, and not what was written while nobody had the terminal open.
TEST(PtyTnc, APeerThatClosesAndOpensAgainIsSetUpAgain) {
    FakePlatform fake{"qeva-pty-peer", {"SYSTEM"}};
    RealSerialPorts ports;
    ports.set_notice({});
    ports.set_device(1, "pty");
    Platform pf{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};
    Station st;
    st.tables.stations[0] = pad("QQ0OWN-9", 80);
    st.settings.tnc_port = "COM1:";
    st.settings.tnc_baud = "9600";
    open_and_set_up_tnc(st, pf);
    auto* pty = dynamic_cast<PtyPort*>(st.tnc.tnc_port.get());
    ASSERT_NE(pty, nullptr);
    auto peer_reads = [&](int fd) {
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
        return got;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const int peer = ::open(pty->slave_name().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(peer, 0);
        keep_ports_open(st, pf);
        const std::string got = peer_reads(peer);
        EXPECT_EQ(count_of(got, "MYCALL QQ0OWN-9\r"), 1) << got;
        send_line(st, pf, "hello");
        EXPECT_EQ(peer_reads(peer), "hello\r");
        keep_ports_open(st, pf);
        EXPECT_EQ(peer_reads(peer), "") << "a peer that stays is not set up again";
        ::close(peer);
        send_line(st, pf, "into the void");
        keep_ports_open(st, pf);
    }
}

// A listener whose queue is full takes no more connections: a connect to it neither succeeds nor
// fails for a long time. The station must go on with its passes meanwhile.
class FullListener {
public:
    FullListener() {
        const LoopbackListener l = listen_on_loopback(0);
        listener_ = l.fd;
        port_ = l.port;
        const sockaddr_in a = loopback_address(port_);
        for (int i = 0; i < 4; ++i) {  // fill the queue; nobody accepts
            int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(c, reinterpret_cast<const sockaddr*>(&a), sizeof a);
            fillers_.push_back(c);
        }
        usleep(20000);
    }
    ~FullListener() {
        for (int c : fillers_) ::close(c);
        ::close(listener_);
    }
    std::string device() const { return "tcp:127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1, port_ = 0;
    // Kept open until the destructor so that the queue stays full.
    std::vector<int> fillers_;
};

TEST(UnreachableTcpTnc, TheLoopGoesOnWhileTheConnectHangs) {
    FakePlatform fake{"qeva-unreachable", {"SYSTEM"}};
    RealSerialPorts ports;
    Platform pf{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};
    Station st;
    st.tables.stations[0] = pad("QQ0OWN-9", 80);
    st.settings.tnc_port = "COM1:";
    FullListener listener;
    ports.set_device(1, listener.device());

    // Taken before the open, so a wait in the open itself counts against the one-second limit too.
    const double t0 = monotonic_seconds();
    open_and_set_up_tnc(st, pf);
    for (int pass = 0; pass < 50; ++pass) {
        keep_ports_open(st, pf);
        tnc_waiting(st);
    }
    EXPECT_LT(monotonic_seconds() - t0, 1.0) << "a pass waited on the connect";
    // A pending connect still yields a port object that is not ready, unlike a failed open, which
    // leaves none.
    ASSERT_NE(st.tnc.tnc_port, nullptr);
    EXPECT_FALSE(st.tnc.tnc_port->ready());
    EXPECT_TRUE(st.tnc.tnc_setup_pending) << "the TNC is set up once the connect is made";
    // Set-up pauses would show up as elapsed time on the fake clock.
    EXPECT_EQ(fake.clock.elapsed(), 0) << "no set-up pauses while nothing is connected";
}

}  // namespace
}  // namespace qeva::test
