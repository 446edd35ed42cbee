// A serial port carried over a TCP connection ("tcp:HOST:PORT"), for a TNC behind a network
// serial server or a test peer. It has no modem-control lines.
#pragma once
#include <string>

#include "platform/serial_port.h"

namespace qeva {

class TcpPort : public SerialPort {
public:
    // Connects within connect_limit seconds; throws QevaError DeviceIO when it cannot.
    TcpPort(int com, const std::string& host, const std::string& port, double connect_limit = 2.0);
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

    static constexpr double kWriteLimit = 1.0;

private:
    [[noreturn]] void gone(const std::string& what);
    int com_;
    std::string name_;
    int fd_ = -1;
    bool gone_ = false;
};

// Splits "HOST:PORT" (HOST may be "[::1]"); false when either part is missing.
bool split_host_port(const std::string& text, std::string& host, std::string& port);

}  // namespace qeva
