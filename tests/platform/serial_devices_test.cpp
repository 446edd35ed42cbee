/*
 * Runs the serial port classes against real kernel objects: pseudo-terminals, TCP sockets on the
 * loopback address, /dev/null and a temporary file. Most tests give a COM number a device text,
 * let RealSerialPorts open it, and play the other end through a plain descriptor. Failures come as
 * QevaError and are compared by number. Bytes need time to cross the kernel, so the tests look
 * again in short sleeps up to a limit, and late data fails a comparison.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "util/errors.h"
#include "platform/pty_port.h"
#include "platform/real_clock.h"
#include "platform/real_serial_ports.h"
#include "platform/tcp_port.h"
#include "platform/termios_port.h"
#include "support/loopback.h"

namespace qeva {
namespace {

// Returns 0 when nothing is thrown, so success and failure compare as one number. An exception
// other than QevaError passes through and fails the test.
int code_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const QevaError& e) {
        return e.number();
    }
    return 0;
}

// Reads from a port until `want` bytes came or a second passed.
std::string read_some(SerialPort& p, size_t want) {
    std::string got;
    double end = monotonic_seconds() + 1.0;
    while (got.size() < want && monotonic_seconds() < end) {
        // Takes all that is waiting, so the result may be longer than `want`, and an equality
        // check then also catches surplus bytes.
        if (p.waiting() > 0) got += p.read(p.waiting());
        else usleep(1000);
    }
    return got;
}

// The one-second limit is looked at between reads, so it holds for a non-blocking descriptor; a
// blocking one waits inside read until something comes.
std::string read_fd_some(int fd, size_t want) {
    std::string got;
    double end = monotonic_seconds() + 1.0;
    char buf[256];
    while (got.size() < want && monotonic_seconds() < end) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) got.append(buf, static_cast<size_t>(n));
        else usleep(1000);
    }
    return got;
}

TEST(BaudTextTest, KnownRatesAndFallback) {
    struct Case {
        const char* text;
        int rate;
    };
    // Blanks around a rate are ignored. Text that is no number ("96OO" has two letters O), an
    // empty text and an unlisted number such as 12345 all fall back to 9600.
    for (const Case& c : {Case{"300", 300}, Case{"1200", 1200}, Case{"2400", 2400},
                          Case{"4800", 4800}, Case{"9600", 9600}, Case{" 19200 ", 19200},
                          Case{"115200", 115200}, Case{"600", 600}, Case{"", 9600},
                          Case{"96OO", 9600}, Case{"12345", 9600}})
        EXPECT_EQ(baud_rate_of(c.text), c.rate) << c.text;
}

class PtyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ports.set_device(1, "pty");
        // The handler must be set before open(), because opening the port is what announces the
        // slave's name.
        ports.set_notice([this](const std::string& t) { notices.push_back(t); });
        port = ports.open(1, "9600");
        pty = dynamic_cast<PtyPort*>(port.get());
        ASSERT_NE(pty, nullptr);
        // O_NOCTTY keeps the slave from becoming the test's controlling terminal; O_NONBLOCK lets
        // read_fd_some() keep its time limit.
        peer = ::open(pty->slave_name().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(peer, 0);
    }
    void TearDown() override {
        if (peer >= 0) ::close(peer);
    }
    RealSerialPorts ports;
    std::vector<std::string> notices;
    std::shared_ptr<SerialPort> port;
    // Points into the object that `port` owns, so it is valid only as long as `port` holds it.
    PtyPort* pty = nullptr;
    int peer = -1;
};

TEST_F(PtyTest, AnnouncesItsNameAndCarriesBytesBothWays) {
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "COM1 is " + pty->slave_name());
    // With a terminal's default settings the CR would reach the peer as LF, and the text would
    // also be echoed back into the port's input.
    port->write("MYCALL QQ1AAA\r");
    EXPECT_EQ(read_fd_some(peer, 14), "MYCALL QQ1AAA\r");
    // Default output processing would turn the LF into CR LF, making eight bytes out of these
    // seven.
    ASSERT_EQ(::write(peer, "cmd:\r\n\x03", 7), 7);
    EXPECT_EQ(read_some(*port, 7), "cmd:\r\n\x03");  // raw: no echo, no translation
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(port->read(10), "");
}

TEST_F(PtyTest, HasNoModemControlLines) {
    EXPECT_EQ(code_of([&] { port->modem_control(); }), 5);
    EXPECT_EQ(code_of([&] { port->set_modem_control(3); }), 5);
}

TEST_F(PtyTest, SurvivesThePeerLeavingAndAFullBuffer) {
    ::close(peer);
    // Keeps TearDown from closing the same number twice; by then it could belong to another
    // descriptor.
    peer = -1;
    // On Linux, reading a master whose slave side is closed fails with EIO; the port has to show
    // this as "nothing there", not as a lost device.
    EXPECT_EQ(port->read(10), "");
    std::string chunk(4096, 'x');
    // 64 writes of 4096 bytes make 256 KB. A write that waited for room would hang the test here.
    for (int i = 0; i < 64; ++i) port->write(chunk);  // nobody reads: old bytes are dropped
    EXPECT_FALSE(port->is_gone());
}

TEST_F(PtyTest, SlaveOpenedAsADeviceHasNoModemControlEither) {
    RealSerialPorts other;
    // The slave is opened by its path like a hardware port: open() succeeds, and the missing modem
    // lines show only when they are asked for.
    other.set_device(2, pty->slave_name());
    auto dev = other.open(2, "4800");
    EXPECT_EQ(code_of([&] { dev->modem_control(); }), 5);
    dev->write("hello");
    EXPECT_EQ(read_some(*port, 5), "hello");
}

TEST_F(PtyTest, IdleWakesEarlyWhenBytesArrive) {
    RealClock clock;
    clock.set_fd_source([this] { return ports.poll_fds(); });
    ASSERT_EQ(ports.poll_fds().size(), 1u);
    ASSERT_EQ(::write(peer, "x", 1), 1);
    // The byte must have arrived before the timing starts. It is never read, so the descriptor
    // stays readable for each of the twenty waits.
    for (int i = 0; i < 1000 && port->waiting() == 0; ++i) usleep(1000);
    ASSERT_EQ(port->waiting(), 1);
    // Twenty waits would take 0.2 s if the waiting byte did not end them at once.
    double t0 = monotonic_seconds();
    for (int i = 0; i < 20; ++i) clock.idle(0.010);
    EXPECT_LT(monotonic_seconds() - t0, 0.1);
}

// A one-connection TCP server on 127.0.0.1.
class LoopbackServer {
public:
    LoopbackServer() {
        const test::LoopbackListener l = test::listen_on_loopback(1);
        listener_ = l.fd;
        port_ = l.port;
    }
    ~LoopbackServer() {
        close_peer();
        if (listener_ >= 0) ::close(listener_);
    }
    std::string port() const { return std::to_string(port_); }
    int accept_peer() {
        pollfd pf{listener_, POLLIN, 0};
        // Accepts only when poll reports a connection, so a client that never connects gives -1
        // after a second instead of a hang. The server keeps ownership of the returned descriptor.
        if (::poll(&pf, 1, 1000) == 1) peer_ = ::accept(listener_, nullptr, nullptr);
        return peer_;
    }
    void close_peer() {
        if (peer_ >= 0) ::close(peer_);
        // Makes a second call harmless: tests close the peer early, and the destructor calls this
        // again.
        peer_ = -1;
    }
    // Afterwards port() still gives the number, which is now one that refuses connections.
    void close_listener() {
        ::close(listener_);
        listener_ = -1;
    }

private:
    int listener_ = -1, peer_ = -1, port_ = 0;
};

TEST(TcpPortTest, ExchangesBytesThenReportsAClosedPeerAsGone) {
    LoopbackServer server;
    RealSerialPorts ports;
    ports.set_device(2, "tcp:127.0.0.1:" + server.port());
    auto port = ports.open(2, "9600");
    int peer = server.accept_peer();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(ports.poll_fds().size(), 1u);

    port->write("UN QEVA VIA RELAY\r");
    EXPECT_EQ(read_fd_some(peer, 18), "UN QEVA VIA RELAY\r");
    ASSERT_EQ(::write(peer, "QQ2BBB>QEVA:!\r", 14), 14);
    EXPECT_EQ(read_some(*port, 14), "QQ2BBB>QEVA:!\r");
    EXPECT_EQ(code_of([&] { port->modem_control(); }), 5);

    server.close_peer();
    // Writing into a closed connection must raise 57, never kill the program with SIGPIPE.
    int code = 0;
    // The first write after the close can still succeed, because the kernel takes the bytes before
    // the other side answers with a reset. Hence up to 100 tries, 5 ms apart.
    for (int i = 0; i < 100 && code == 0; ++i) {
        code = code_of([&] { port->write("beacon\r"); });
        if (code == 0) usleep(5000);
    }
    EXPECT_EQ(code, 57);
    EXPECT_TRUE(port->is_gone());
    // A lost connection reports no bytes without raising, while read() raises 57; an idle
    // pseudo-terminal returns an empty string instead.
    EXPECT_EQ(port->waiting(), 0);
    EXPECT_EQ(code_of([&] { port->read(5); }), 57);
    // At end of file a socket stays readable, so a lost port must leave this list or it would end
    // every idle wait at once.
    EXPECT_TRUE(ports.poll_fds().empty());
}

TEST(TcpPortTest, WaitingNoticesTheClose) {
    LoopbackServer server;
    TcpPort port(1, "127.0.0.1", server.port());
    ASSERT_GE(server.accept_peer(), 0);
    server.close_peer();
    // Nothing is read or written here, so these status calls alone must discover the close, within
    // about 0.2 s.
    for (int i = 0; i < 100 && !port.is_gone(); ++i) {
        EXPECT_EQ(port.waiting(), 0);
        usleep(2000);
    }
    EXPECT_TRUE(port.is_gone());
}

TEST(TcpPortTest, IdleDoesNotSpinOnAClosedConnection) {
    LoopbackServer server;
    TcpPort port(1, "127.0.0.1", server.port());
    ASSERT_GE(server.accept_peer(), 0);
    server.close_peer();
    usleep(10000);
    RealClock clock;
    clock.add_fd(port.poll_fd());  // readable for ever (end of file), yet never has bytes
    double t0 = monotonic_seconds();
    for (int i = 0; i < 20; ++i) clock.idle(0.010);
    // Twenty full waits of 10 ms make 0.2 s; 0.18 leaves a little room for timer rounding. Waits
    // cut short by the end of file would add up to almost nothing.
    EXPECT_GE(monotonic_seconds() - t0, 0.18);
}

// The connect goes on in the background: a refusal shows on a later look, never as a wait.
TEST(TcpPortTest, RefusedConnectionIsADeviceError) {
    LoopbackServer server;
    std::string p = server.port();
    // Listening first and then closing yields a port number on which nobody answers.
    server.close_listener();
    RealSerialPorts ports;
    ports.set_device(1, "tcp:127.0.0.1:" + p);
    std::shared_ptr<SerialPort> port;
    int code = code_of([&] { port = ports.open(1, "9600"); });
    // The refusal may come inside open() or only later, depending on timing, so both outcomes are
    // accepted as long as the error is 57.
    if (code == 0) {
        ASSERT_NE(port, nullptr);
        for (int i = 0; i < 200 && !port->is_gone(); ++i) {
            EXPECT_FALSE(port->ready());
            usleep(1000);
        }
        EXPECT_TRUE(port->is_gone());
        EXPECT_NE(port->failure().find("refused"), std::string::npos) << port->failure();
        EXPECT_EQ(code_of([&] { port->write("x"); }), 57);
    } else {
        EXPECT_EQ(code, 57);
    }
    ports.set_device(1, "tcp:nocolon");
    EXPECT_EQ(code_of([&] { ports.open(1, "9600"); }), 57);
}

TEST(RealSerialPortsTest, DispatchAndFailures) {
    RealSerialPorts ports;
    EXPECT_EQ(ports.device(1), "/dev/ttyS0");
    EXPECT_EQ(ports.device(4), "/dev/ttyS3");
    // COM numbers outside the range raise 64, for open() as for set_device(); a device that cannot
    // be opened raises 57.
    EXPECT_EQ(code_of([&] { ports.open(5, "9600"); }), 64);
    EXPECT_EQ(code_of([&] { ports.set_device(0, "pty"); }), 64);

    ports.set_device(3, "/dev/qeva-no-such-device");
    try {
        ports.open(3, "9600");
        FAIL() << "opened a missing device";
    } catch (const QevaError& e) {
        EXPECT_EQ(e.number(), 57);
        EXPECT_NE(std::string(e.what()).find("COM3"), std::string::npos);
    }

    ports.set_device(2, "sim:demo.tnc");
    EXPECT_EQ(code_of([&] { ports.open(2, "9600"); }), 57);  // no simulator registered
    std::string file;
    int com = 0;
    // /dev/null serves as a port without hardware. Comparing pointers below shows that the
    // factory's object is handed on unchanged.
    auto made = std::make_shared<TermiosPort>(2, "/dev/null", "9600");
    ports.set_sim_factory([&](const std::string& f, int c) -> std::shared_ptr<SerialPort> {
        file = f;
        com = c;
        return made;
    });
    EXPECT_EQ(ports.open(2, "9600"), made);
    EXPECT_EQ(file, "demo.tnc");
    EXPECT_EQ(com, 2);
}

// "kiss:DEV" opens DEV as any other device and hands it to the KISS adapter's factory.
TEST(RealSerialPortsTest, KissFormsWrapTheInnerDevice) {
    RealSerialPorts ports;
    ports.set_device(1, "kiss:/dev/null");
    EXPECT_EQ(code_of([&] { ports.open(1, "9600"); }), 57);  // no adapter registered
    std::shared_ptr<SerialPort> inner;
    // A port separate from the inner one, so the test can tell whether open() returned the wrapper
    // or the bare device.
    auto wrapper = std::make_shared<TermiosPort>(1, "/dev/null", "9600");
    ports.set_kiss_factory([&](std::shared_ptr<SerialPort> p) -> std::shared_ptr<SerialPort> {
        inner = p;
        return wrapper;
    });
    EXPECT_EQ(ports.open(1, "9600"), wrapper);
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(dynamic_cast<TermiosPort*>(inner.get()), nullptr);
    // The factory is still registered, so these fail because of the inner part: it is empty, a
    // form not allowed behind "kiss:", an address without a port, or a missing path.
    for (const char* bad : {"kiss:", "kiss:kiss:/dev/null", "kiss:sim:x", "kiss:pty",
                            "kiss:tcp:nohost", "kiss:/nonexistent/tty"}) {
        ports.set_device(1, bad);
        EXPECT_EQ(code_of([&] { ports.open(1, "9600"); }), 57) << bad;
    }
}

TEST(TermiosPortTest, PlainFileIsAByteStreamWithoutModemControl) {
    // The process id in the name keeps test runs at the same time from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("qeva_port_" + std::to_string(getpid()));
    {
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("$GPRMC\r\n", f);
        std::fclose(f);
    }
    TermiosPort port(1, path.string(), "4800");
    // Six characters plus CR and LF make the eight bytes.
    EXPECT_EQ(port.waiting(), 8);
    EXPECT_EQ(port.read(100), "$GPRMC\r\n");
    EXPECT_EQ(port.read(100), "");  // end of a file is not a hang-up
    EXPECT_FALSE(port.is_gone());
    EXPECT_EQ(code_of([&] { port.modem_control(); }), 5);
    EXPECT_EQ(code_of([&] { port.set_modem_control(1); }), 5);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace qeva
