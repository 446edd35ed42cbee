// Against the real modem: Dire Wolf's gen_packets makes AFSK audio of known monitored lines,
// direwolf demodulates it from standard input and serves KISS over TCP, and the station on
// "kiss:tcp:" must receive exactly those lines. The other way, a line the station sends reaches
// Dire Wolf, which shows the frame and transmits it; the transmitted audio, fed back into its
// input as a radio would hear it, is decoded there with its position and comes back to the
// station as its own packet. Skipped when direwolf or gen_packets is not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/station_ops.h"
#include "platform/real_serial_ports.h"
#include "tnc/kiss_tnc.h"
#include "control/startup.h"
#include "tnc/tnc_control.h"
#include "tnc/tnc_ports.h"
#include "control/tnc_receive.h"
#include "tnc/tnc_fixture.h"
#include "support/loopback.h"

namespace qeva::test {
namespace {

namespace fs = std::filesystem;

std::string on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return dir + "/" + program;
    return {};
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A free port in the range Dire Wolf takes (it refuses the ephemeral ports above 49151).
int free_tcp_port() {
    for (int tries = 0, port = 20000 + static_cast<int>(::getpid() % 20000); tries < 200;
         ++tries, port = 20000 + (port - 20000 + 97) % 20000) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = loopback_address(port);
        const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (free) return port;
    }
    return 0;
}

bool port_accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback_address(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

// Runs a program to its end with its output in log; true when it exits 0.
bool run(const std::vector<std::string>& argv, const fs::path& log) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// direwolf reading audio from a pipe, its console in a log file.
struct Modem {
    pid_t pid = -1;
    int audio = -1;  // write end of its standard input

    bool start(const std::string& direwolf, const fs::path& conf, const fs::path& alsa,
               const fs::path& log) {
        int p[2];
        if (::pipe(p) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(p[0], 0);
            ::close(p[1]);
            int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            // The transmitter's audio goes to a file through the ALSA configuration given.
            ::setenv("ALSA_CONFIG_PATH", ("/usr/share/alsa/alsa.conf:" + alsa.string()).c_str(), 1);
            ::execl(direwolf.c_str(), direwolf.c_str(), "-t", "0", "-c", conf.c_str(), "-",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(p[0]);
        audio = p[1];
        return pid > 0;
    }
    bool feed(const std::string& samples) {
        size_t done = 0;
        while (done < samples.size()) {
            ssize_t n = ::write(audio, samples.data() + done, samples.size() - done);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    ~Modem() {
        if (audio >= 0) ::close(audio);  // end of input: direwolf stops by itself
        if (pid <= 0) return;
        for (int i = 0; i < 50; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};

// The audio of a WAV file without its header (16-bit mono samples, as direwolf reads stdin).
std::string samples_of(const std::string& wav) {
    const size_t data = wav.find("data");
    return data == std::string::npos ? std::string() : wav.substr(data + 8);
}

class DireWolfTest : public TncTest {
protected:
    RealSerialPorts ports;
    Platform kpf{fake.clock, fake.files, fake.screen, fake.keyboard, fake.speaker, ports};
    std::vector<std::string> received;
    Modem modem;

    // 50 ms of silence: a sound card never stops delivering samples, and Dire Wolf's
    // transmitter waits for the channel by them.
    bool tick() {
        const bool fed = modem.feed(std::string(4410, '\0'));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (tnc_waiting(st) > 9) {
            const int before = st.tnc.packet_counter;
            tnc_receive(st, kpf);
            const int n = st.tnc.packet_counter - before;
            for (int k = n; k >= 1; --k) {
                std::string line = st.tnc.view[static_cast<size_t>(
                    (st.tnc.view_index - k + 2 * kViewSlots) % kViewSlots)];
                if (left(line, 4) == "cmd:") line = mid(line, 5);
                received.push_back(line);
            }
        }
        return fed;
    }
};

TEST_F(DireWolfTest, StationHearsAndIsHeardThroughDireWolf) {
    const std::string direwolf = on_path("direwolf");
    const std::string gen_packets = on_path("gen_packets");
    if (direwolf.empty() || gen_packets.empty())
        GTEST_SKIP() << "direwolf or gen_packets is not installed (Debian package direwolf; "
                        "scripts/setup installs it): the Dire Wolf round trip is not run";
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path dir = fake.dir;

    // The monitored lines the radio channel carries.
    const std::vector<std::string> lines = {
        "QQ2BBB>QEVA,RELAY*,WIDE:!3855.00N/07700.00W-home",
        "QQ3CCC-9>QEVA:@211200z3900.00N/07710.00W>090/030/mobile",
        "QQ4DDD-15>QEVA,WIDE1-1,WIDE2-1*:REGATTA  *211203/3858.50N/07628.90W/Race start",
        "QQ5EEE>ID,D1,D2,D3,D4,D5,D6,D7*,D8:QQ5EEE/R RELAY/D",
        "QQ6FFF-1>QEVA:!3901.00N/07701.00W#digi",
    };
    {
        std::ofstream txt(dir / "packets.txt");
        // Each line keeps its line feed: gen_packets puts it into the information field, where
        // the adapter ends the field.
        for (const std::string& l : lines) txt << l << "\n";
    }
    ASSERT_TRUE(run({gen_packets, "-o", (dir / "packets.wav").string(), (dir / "packets.txt").string()},
                    dir / "gen_packets.log"))
        << slurp(dir / "gen_packets.log");
    const std::string audio = samples_of(slurp(dir / "packets.wav"));
    ASSERT_GT(audio.size(), 10000u);

    const int kiss_port = free_tcp_port();
    ASSERT_GT(kiss_port, 0);
    const fs::path tx = dir / "tx.raw";
    {
        std::ofstream conf(dir / "direwolf.conf");
        conf << "ADEVICE stdin qevatx\nACHANNELS 1\nARATE 44100\nCHANNEL 0\nMODEM 1200\n"
                "AGWPORT 0\nKISSPORT " << kiss_port << "\n";
        std::ofstream alsa(dir / "asound.conf");
        alsa << "pcm.qevatx {\n  type file\n  slave.pcm \"null\"\n  file \"" << tx.string()
             << "\"\n  format \"raw\"\n}\n";
    }
    ASSERT_TRUE(modem.start(direwolf, dir / "direwolf.conf", dir / "asound.conf", dir / "direwolf.log"));
    for (int i = 0; i < 200 && !port_accepts(kiss_port); ++i) tick();
    ASSERT_TRUE(port_accepts(kiss_port)) << slurp(dir / "direwolf.log");

    // The station starts up on its KISS port as on a TNC.
    const std::string system_files = std::string(QEVA_SOURCE_DIR) + "/data/SYSTEM/";
    for (const char* f : {"initTAPR.tnc", "RESTORE.TNC"})
        fake.files.write_lines(std::string("SYSTEM\\") + f, fake.files.read_lines(system_files + f));
    ports.set_kiss_factory(make_kiss_tnc);
    ports.set_device(1, "kiss:tcp:127.0.0.1:" + std::to_string(kiss_port));
    st.screen_name = "MAP";
    rebuild_time_texts(st, kpf);
    open_ports(st, kpf);
    ASSERT_NE(st.tnc.tnc_port, nullptr) << "the station could not open kiss:tcp:";
    for (int i = 0; i < 10; ++i) tick();
    received.clear();  // start-up's command answers

    // Reception: exactly the lines on the channel, in order.
    ASSERT_TRUE(modem.feed(audio));
    for (int i = 0; i < 400 && received.size() < lines.size(); ++i) tick();
    EXPECT_EQ(received, lines) << slurp(dir / "direwolf.log");
    EXPECT_GT(find_station(st, pad("QQ2BBB", 10)), 0);
    EXPECT_GT(find_station(st, pad("REGATTA", 10)), 0);

    // Transmission: the station's converse line is a frame Dire Wolf shows and sends.
    const std::string report = "!3900.00N/07600.00W-QEVA via Dire Wolf";
    send_line(st, kpf, report);
    const std::string sent = "[0L] QQ0OWN-9>QEVA,RELAY,WIDE:" + report;
    for (int i = 0; i < 200 && slurp(dir / "direwolf.log").find(sent) == std::string::npos; ++i) tick();
    ASSERT_NE(slurp(dir / "direwolf.log").find(sent), std::string::npos) << slurp(dir / "direwolf.log");

    // The transmitted audio heard back: Dire Wolf decodes the frame and its position, and the
    // station hears its own packet.
    std::string tx_audio;
    for (int i = 0; i < 100; ++i) {
        tick();
        const std::string now = slurp(tx);
        if (!now.empty() && now.size() == tx_audio.size()) break;
        tx_audio = now;
    }
    ASSERT_GT(tx_audio.size(), 10000u) << "no transmit audio from direwolf";
    ASSERT_TRUE(modem.feed(tx_audio));
    const std::string position = "N 39 00.0000, W 076 00.0000";
    const size_t before = received.size();
    for (int i = 0; i < 200 && (slurp(dir / "direwolf.log").find(position) == std::string::npos ||
                                received.size() == before);
         ++i)
        tick();
    const std::string log = slurp(dir / "direwolf.log");
    const std::string heard = "QQ0OWN-9>QEVA,RELAY,WIDE:" + report;
    EXPECT_NE(log.find("] " + heard), std::string::npos) << log;
    EXPECT_NE(log.find(position), std::string::npos) << log;
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received.back(), heard);
    EXPECT_EQ(st.tnc.disposition, "My:");
}

}  // namespace
}  // namespace qeva::test
