// A serial device opened through termios: the baud from the baud text, 8N1, raw, no flow
// control, CLOCAL, non-blocking; DTR and RTS through TIOCMGET/TIOCMSET.
#pragma once
#include <string>

#include "platform/serial_port.h"

namespace qeva {

// The bit rate a baud text asks for ("300" .. "115200"); an unknown text gives 9600.
int baud_rate_of(const std::string& baud_text);

class TermiosPort : public SerialPort {
public:
    // Throws QevaError DeviceIO when the device cannot be opened or set up. A path that is not a
    // terminal (a file, a FIFO) is used as a plain byte stream.
    TermiosPort(int com, const std::string& device, const std::string& baud_text);
    ~TermiosPort() override;
    TermiosPort(const TermiosPort&) = delete;
    TermiosPort& operator=(const TermiosPort&) = delete;

    int waiting() override;
    std::string read(int n) override;
    void write(std::string_view bytes) override;
    int modem_control() override;
    void set_modem_control(int bits) override;
    int poll_fd() const override { return gone_ ? -1 : fd_; }
    bool is_gone() const override { return gone_; }
    std::string failure() const override { return failure_; }

    static constexpr double kWriteLimit = 1.0;

private:
    // Any failed waiting count, read or write: the device is taken as gone (it is closed and
    // opened again by path), so an unplugged adapter that comes back is found again.
    void note_gone(const std::string& what);
    [[noreturn]] void fail(int err, const std::string& what);
    [[noreturn]] void fail_gone();
    int com_;
    std::string device_;
    int fd_ = -1;
    bool tty_ = false;
    bool gone_ = false;
    std::string failure_;
};

}  // namespace qeva
