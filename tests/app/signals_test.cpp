// The program on this machine, told to stop by a signal: it hands the TNC back (the restore
// lines reach a TCP TNC peer that records them) and exits 0; a second signal during that quit
// ends it at once.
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
#include <string>
#include <vector>

#include "platform/real_clock.h"
#include "support/fake_platform.h"
#include "support/loopback.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the child gets
// the test's own environment.
extern char** environ;

namespace qeva::test {
namespace {

namespace fs = std::filesystem;

// A TCP TNC: takes the program's connection and records every byte.
class TncPeer {
public:
    // The socket listens before the program is started, so an early connection waits in the queue
    // until read_until accepts it.
    TncPeer() {
        const LoopbackListener l = listen_on_loopback(1);
        listener_ = l.fd;
        port_ = l.port;
    }
    ~TncPeer() {
        if (peer_ >= 0) ::close(peer_);
        ::close(listener_);
    }
    int port() const { return port_; }
    // Reads until `text` has come (true) or the time is up or the program closed (false).
    bool read_until(const std::string& text, double seconds) {
        // The search covers everything received so far, including bytes from earlier calls, so
        // text that has already come returns true at once. Connecting and reading share the one
        // deadline.
        const double end = monotonic_seconds() + seconds;
        while (got.find(text) == std::string::npos) {
            const double left = end - monotonic_seconds();
            if (left <= 0) return false;
            if (peer_ < 0) {
                pollfd p{listener_, POLLIN, 0};
                // The added millisecond rounds up. Without it the last fraction of a millisecond
                // would become a zero timeout and the loop would spin.
                if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) == 1)
                    peer_ = ::accept(listener_, nullptr, nullptr);
                continue;
            }
            pollfd p{peer_, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the top, where the deadline decides.
            if (::poll(&p, 1, static_cast<int>(left * 1000) + 1) != 1) continue;
            char buf[4096];
            ssize_t n = ::read(peer_, buf, sizeof buf);
            // Zero means that the program closed the connection, a negative value a read error.
            if (n <= 0) return false;
            got.append(buf, static_cast<size_t>(n));
        }
        return true;
    }
    std::string got;

private:
    int listener_ = -1, peer_ = -1, port_ = 0;
};

class SignalsTest : public testing::Test {
protected:
    fs::path dir = fresh_test_folder("qeva-signals", {});
    // Zero means no child to clean up. finish() sets it back after reaping, so TearDown cannot
    // send SIGKILL to a process number that the system has given to another process.
    pid_t pid = 0;

    void SetUp() override {
        // The program works on a copy in the test's own folder, which is also where write_restore
        // puts its file, so the shared scenario data stays as it is.
        fs::copy(QEVA_SCENARIO_DATA "/station", dir / "data", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (pid > 0) {
            // SIGKILL cannot be caught, so the blocking wait after it ends even for a hung
            // program.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write_restore(int extra_lines) {
        // Binary mode keeps the CR LF pairs as written. The first line is a title: the bytes
        // expected at the TNC do not contain it, while ECHO ON arrives as a command.
        std::ofstream out(dir / "data" / "SYSTEM" / "RESTORE.TNC", std::ios::binary);
        out << "My own TNC settings\r\nECHO ON\r\n";
        for (int i = 0; i < extra_lines; ++i) out << "BTEXT line " << i << "\r\n";
    }
    void start(const TncPeer& tnc) {
        std::vector<std::string> args{QEVA_BINARY, "--headless", "--dir", (dir / "data").string(),
                                      "--com1", "tcp:127.0.0.1:" + std::to_string(tnc.port()),
                                      "--run-seconds", "60"};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here until
        // posix_spawn returns.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn returns the error number itself, so zero is success. The limit of 60 seconds
        // in the arguments ends the program even if no signal does.
        ASSERT_EQ(posix_spawn(&pid, QEVA_BINARY, nullptr, nullptr, argv.data(), environ), 0);
    }
    // Waits for the program to end; the wait status, or -1 when it is still running.
    int finish(double seconds) {
        const double end = monotonic_seconds() + seconds;
        while (monotonic_seconds() < end) {
            int status = 0;
            // WNOHANG makes this a poll every 10 ms, so a program that ignores the signal costs
            // the time limit and not a hang.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return status;
            }
            usleep(10000);
        }
        return -1;
    }
};

class EachStopSignal : public SignalsTest, public testing::WithParamInterface<int> {};

TEST_P(EachStopSignal, HandsTheTncBackAndExitsZero) {
    write_restore(0);
    TncPeer tnc;
    start(tnc);
    ASSERT_TRUE(tnc.read_until("conv\r", 10)) << "the TNC was set up: " << tnc.got;
    usleep(200000);  // into the main loop
    // Marks the end of the set-up traffic, so that the comparison sees only what came after the
    // signal.
    const size_t before = tnc.got.size();
    ASSERT_EQ(kill(pid, GetParam()), 0);
    // The result is not checked here: if the text never comes, the exact comparison below fails
    // and shows what did.
    tnc.read_until("AUTOLF ON\r\n", 10);
    const std::string restore = tnc.got.substr(before);
    // The literal is split after \x03 because B is a hex digit, and "\x03B" would be read as the
    // single byte 0x3B.
    EXPECT_EQ(restore, "\x03" "B E 120\rECHO ON\rAUTOLF ON\r\n");
    const int status = finish(10);
    ASSERT_NE(status, -1) << "still running";
    // A program killed by the signal would also have ended, so a normal exit is required before
    // the exit code means anything.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Signals, EachStopSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& i) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite.
                             return i.param == SIGTERM ? "Term" : i.param == SIGINT ? "Int" : "Hup";
                         });

TEST_F(SignalsTest, ASecondSignalDuringTheQuitEndsAtOnce) {
    write_restore(2000);  // 2000 lines with their pauses: some 40 seconds
    TncPeer tnc;
    start(tnc);
    ASSERT_TRUE(tnc.read_until("conv\r", 10)) << tnc.got;
    usleep(200000);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_TRUE(tnc.read_until("BTEXT line 3\r", 10)) << "the restore began";
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    // Three seconds is far less than the rest of the restore needs, so ending in time proves that
    // it was abandoned.
    const int status = finish(3);
    ASSERT_NE(status, -1) << "still running after the second signal";
    // The program must die by the signal itself; an exit with some code would not pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(tnc.got.find("AUTOLF ON"), std::string::npos) << "the restore was cut short";
}

}  // namespace
}  // namespace qeva::test
