// A serial port carried over a TCP connection ("tcp:HOST:PORT"), for a TNC behind a network
// serial server or a test peer. It has no modem-control lines. The connect never blocks: it
// goes on in the background and is looked at on every later use, and bytes written meanwhile
// wait (up to a limit) until it is made.
#pragma once
#include <string>

#include "platform/serial_port.h"

namespace qeva {

class TcpPort : public SerialPort {
public:
    // Starts the connect; throws QevaError DeviceIO when the name cannot be resolved or no address
    // takes a connect at all. A connect still open after connect_limit seconds makes the port
    // gone ("connect: timed out").
    TcpPort(int com, const std::string& host, const std::string& port,
            double connect_limit = kConnectLimit);
    ~TcpPort() override;
    TcpPort(const TcpPort&) = delete;
    TcpPort& operator=(const TcpPort&) = delete;

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override;
    void set_modem_control(int bits) override;
    int poll_fd() const override { return gone_ ? -1 : fd_; }
    bool is_gone() const override { return gone_; }
    std::string failure() const override { return failure_; }
    bool ready() override { return check_connect(); }

    static constexpr double kWriteLimit = 1.0;
    static constexpr double kConnectLimit = 5.0;
    // Bytes kept while the connect goes on; more are dropped (the TNC set-up is far less).
    static constexpr size_t kMaxHeld = 64 * 1024;

private:
    void note_gone(const std::string& what);
    [[noreturn]] void gone(const std::string& what);
    // Looks at a connect in progress; true once connected (false while it goes on or failed).
    bool check_connect();
    int com_;
    std::string name_;
    int fd_ = -1;
    bool gone_ = false;
    bool connecting_ = false;
    double connect_deadline_ = 0;  // monotonic seconds
    std::string held_;             // written while connecting
    std::string failure_;
};

// Splits "HOST:PORT" (HOST may be "[::1]"); false when either part is missing.
bool split_host_port(const std::string& text, std::string& host, std::string& port);

}  // namespace qeva
