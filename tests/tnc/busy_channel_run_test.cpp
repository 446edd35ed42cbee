// The program on this machine against a TCP TNC on a busy channel: 200 packets at 5 a second
// across several beacons, with a TNC that answers "cmd:" at once and with one that answers
// nothing. Every packet must reach BACKUP.BK, and the beacon's command exchange must cost the
// loop no more than one wait for a silent TNC.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/scripted_tnc.h"
#include "platform/real_clock.h"
#include "support/fake_platform.h"
#include "util/text.h"
#include "support/loopback.h"

extern char** environ;

namespace qeva::test {
namespace {

namespace fs = std::filesystem;

constexpr int kStations = 40;
constexpr int kPacketsEach = 5;
constexpr double kPacketGap = 0.2;

// A TNC on a TCP port: answers like a TAPR-style TNC (or not at all), sends monitored lines at
// their times and notes when each command exchange began and ended.
class TcpTnc {
public:
    explicit TcpTnc(bool answering) {
        tnc_.set_answering(answering);
        const LoopbackListener l = listen_on_loopback(1);
        listener_ = l.fd;
        port_ = l.port;
    }
    ~TcpTnc() {
        if (peer_ >= 0) ::close(peer_);
        ::close(listener_);
    }
    int port() const { return port_; }

    // Serves for `seconds`, sending each line at its time (seconds from now); with
    // `until_exchange` it returns as soon as a command exchange begins.
    void serve(double seconds, std::vector<std::pair<double, std::string>> lines = {},
               bool until_exchange = false) {
        const double start = monotonic_seconds();
        const size_t exchanges_before = exchanges.size();
        size_t next = 0;
        for (;;) {
            const double now = monotonic_seconds() - start;
            if (now >= seconds) return;
            if (until_exchange && exchanges.size() > exchanges_before) return;
            while (peer_ >= 0 && next < lines.size() && lines[next].first <= now)
                send(lines[next++].second);
            double until = seconds - now;
            if (next < lines.size()) until = std::min(until, lines[next].first - now);
            pollfd p{peer_ >= 0 ? peer_ : listener_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(until * 1000) + 1) != 1) continue;
            if (peer_ < 0) {
                peer_ = ::accept(listener_, nullptr, nullptr);
                continue;
            }
            char buf[4096];
            const ssize_t n = ::read(peer_, buf, sizeof buf);
            if (n <= 0) return;
            take(std::string(buf, static_cast<size_t>(n)), monotonic_seconds());
        }
    }
    std::string got;
    // Command-mode beacons after the set-up: when the attention character came and when the
    // beacon's "conv" did (monotonic seconds).
    std::vector<std::pair<double, double>> exchanges;
    bool set_up = false;

private:
    void send(const std::string& text) {
        const std::string bytes = text + "\r";
        [[maybe_unused]] ssize_t w = ::write(peer_, bytes.data(), bytes.size());
    }
    void take(const std::string& bytes, double at) {
        for (char c : bytes) {
            got += c;
            if (!set_up) {
                set_up = right(got, 5) == "conv\r";
            } else if (c == '\x03') {
                exchanges.push_back({at, -1});
            } else if (right(got, 5) == "conv\r" && !exchanges.empty() &&
                       exchanges.back().second < 0) {
                exchanges.back().second = at;
            }
        }
        const std::string answer = tnc_.take(bytes);
        if (!answer.empty()) {
            [[maybe_unused]] ssize_t w = ::write(peer_, answer.data(), answer.size());
        }
    }
    ScriptedTnc tnc_;
    int listener_ = -1, peer_ = -1, port_ = 0;
};

class BusyChannelRun : public testing::Test {
protected:
    fs::path dir = fresh_test_folder("qeva-busy", {});
    fs::path data = dir / "data";
    pid_t pid = 0;

    void SetUp() override {
        fs::copy(QEVA_SCENARIO_DATA "/station", data, fs::copy_options::recursive);
        // On HF a query for a small area brings the beacon exactly 8 s ahead: the traffic
        // below asks every 15 s, so the station sends a beacon every 15 s.
        const fs::path cfg = data / "CFIG68c.QEV";
        std::vector<std::string> lines;
        std::ifstream in(cfg, std::ios::binary);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        ASSERT_GE(lines.size(), 10u);
        lines[9] = "\"\",-1\r";  // HF operation
        std::ofstream out(cfg, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\n";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void start(const TcpTnc& tnc) {
        std::vector<std::string> args{QEVA_BINARY, "--headless", "--dir", data.string(),
                                      "--com1", "tcp:127.0.0.1:" + std::to_string(tnc.port()),
                                      "--run-seconds", "120"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid, QEVA_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    }
    // SIGTERM, then serve the TNC until the program has ended; true when it exited 0.
    bool stop(TcpTnc& tnc) {
        kill(pid, SIGTERM);
        return ended(tnc);
    }
    // Serves the TNC until the program has ended (at most 10 s); true when it exited 0.
    bool ended(TcpTnc& tnc) {
        const double end = monotonic_seconds() + 10;
        while (monotonic_seconds() < end) {
            tnc.serve(0.1);
            usleep(10000);  // the program may have closed the connection already
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
        }
        return false;
    }
    // 200 packets, 5 a second, from 40 stations in turn, and an area query every 15 s.
    static std::vector<std::pair<double, std::string>> traffic() {
        std::vector<std::pair<double, std::string>> lines;
        for (int i = 0; i < kStations * kPacketsEach; ++i) {
            const int s = i % kStations + 1;
            const std::string n = zero_pad(s, 2);
            lines.push_back({i * kPacketGap, "QQ2A" + n + ">QEVA,RELAY*:!39" + n + ".00N/076" + n +
                                                 ".00W-packet " + std::to_string(i + 1)});
            if (i % 75 == 0)
                lines.push_back({i * kPacketGap + 0.1, "QQ9QRY>QEVA:?QEVA? 39.00,-76.50 , 100"});
        }
        return lines;
    }
    // The hour labels of BACKUP.BK and its first counts, for a failure's message.
    std::string backup_hour_lines() {
        std::ifstream in(data / "BAKS" / "BACKUP.BK", std::ios::binary);
        std::string text;
        int n = 0;
        for (std::string l; std::getline(in, l) && n < 3;)
            if (left(l, 2) == "h,") text += l + "\n", ++n;
        return text;
    }
    // The hourly heard counts of BACKUP.BK by call sign, summed over the hours.
    std::map<std::string, int> heard_counts() {
        std::map<std::string, int> counts;
        std::ifstream in(data / "BAKS" / "BACKUP.BK", std::ios::binary);
        for (std::string l; std::getline(in, l);) {
            if (left(l, 2) != "h," || mid(l, 3, 4) == "TIME") continue;
            const std::string call = rtrim(mid(l, 3, 10));
            std::string rest = rtrim(mid(l, 14));
            for (char& c : rest)
                if (c == ',') c = ' ';
            std::vector<int> numbers;
            std::istringstream words(rest);
            for (std::string w; words >> w;) numbers.push_back(static_cast<int>(val(w)));
            if (!numbers.empty()) numbers.pop_back();  // the closing 999
            int total = 0;
            for (int n : numbers) total += n;
            counts[call] = total;
        }
        return counts;
    }
    void expect_every_packet_saved() {
        const std::map<std::string, int> counts = heard_counts();
        SCOPED_TRACE(backup_hour_lines());
        int total = 0;
        for (int s = 1; s <= kStations; ++s) {
            const std::string call = "QQ2A" + zero_pad(s, 2);
            auto it = counts.find(call);
            ASSERT_NE(it, counts.end()) << call << " is not in BACKUP.BK";
            EXPECT_EQ(it->second, kPacketsEach) << call;
            total += it->second;
        }
        EXPECT_EQ(total, kStations * kPacketsEach);
    }
};

TEST_F(BusyChannelRun, AnAnsweringTncLosesNoPacketAcrossItsBeacons) {
    TcpTnc tnc(true);
    start(tnc);
    tnc.serve(10);
    ASSERT_TRUE(tnc.set_up) << "the TNC was set up: " << tnc.got;
    const size_t before = tnc.exchanges.size();
    tnc.serve(kStations * kPacketsEach * kPacketGap + 2, traffic());
    const size_t during = tnc.exchanges.size() - before;
    EXPECT_GE(during, 3u) << "beacons while the packets came";
    for (const auto& [began, ended] : tnc.exchanges) {
        if (ended > 0) {
            EXPECT_LT(ended - began, 0.6) << "the prompts end the waits";
        }
    }
    ASSERT_TRUE(stop(tnc)) << "the program did not end cleanly";
    expect_every_packet_saved();
}

// A TNC that answers nothing but goes on printing the channel's traffic: each beacon waits
// once for its reply (each monitored line shows the TNC is there), never four times, and the
// packets heard meanwhile are all kept. The loop goes on meanwhile: a stop request in the
// middle of the wait is taken at once.
TEST_F(BusyChannelRun, ASilentTncCostsOneWaitPerBeaconAndLosesNoPacket) {
    TcpTnc tnc(false);
    start(tnc);
    tnc.serve(10);
    ASSERT_TRUE(tnc.set_up) << tnc.got;
    ASSERT_EQ(tnc.exchanges.size(), 1u) << "the first beacon, 2 s after the set-up";
    tnc.serve(kStations * kPacketsEach * kPacketGap + 2, traffic());
    // The last exchange may still be going on.
    if (!tnc.exchanges.empty() && tnc.exchanges.back().second < 0) tnc.exchanges.pop_back();
    ASSERT_GE(tnc.exchanges.size(), 3u) << tnc.got;
    for (size_t i = 0; i < tnc.exchanges.size(); ++i) {
        const auto& [began, ended] = tnc.exchanges[i];
        EXPECT_GT(ended - began, 0.9) << "exchange " << i << ": one wait for the reply";
        EXPECT_LT(ended - began, 1.8) << "exchange " << i << ": only one";
    }

    // Once more a beacon, and the stop request 0.3 s into its wait.
    tnc.serve(20, {{0, "QQ9QRY>QEVA:?QEVA? 39.00,-76.50 , 100"}}, true);
    ASSERT_FALSE(tnc.exchanges.back().second > 0) << "the beacon's exchange began";
    tnc.serve(0.3);
    const double asked = monotonic_seconds();
    kill(pid, SIGTERM);
    tnc.got.clear();
    while (tnc.got.find("B E 120") == std::string::npos && monotonic_seconds() - asked < 5)
        tnc.serve(0.01);
    EXPECT_LT(monotonic_seconds() - asked, 0.6) << "the wait went on: " << tnc.got;
    ASSERT_TRUE(ended(tnc));
    expect_every_packet_saved();
}

}  // namespace
}  // namespace qeva::test
