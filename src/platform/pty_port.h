// A pseudo-terminal as a serial port: the program holds the master, another program (a TNC
// emulator, a terminal) opens the slave by its name. The slave is held open too, in raw mode,
// so the port neither hangs up nor echoes while no peer is attached. The slave's opens and
// closes by other programs are watched, so that a peer that comes back (or a new one) is seen.
#pragma once
#include <string>

#include "platform/serial_port.h"

namespace qeva {

class PtyPort : public SerialPort {
public:
    // Throws QevaError DeviceIO when no pseudo-terminal can be made.
    explicit PtyPort(int com);
    ~PtyPort() override;
    PtyPort(const PtyPort&) = delete;
    PtyPort& operator=(const PtyPort&) = delete;

    const std::string& slave_name() const { return slave_name_; }

    int waiting() override;
    std::string read(int n) override;
    // When no one drains the slave side and it is full, what is queued there is discarded, like
    // bytes sent down a cable with nothing at the other end.
    void write(std::string_view bytes) override;
    int modem_control() override;
    void set_modem_control(int bits) override;
    int poll_fd() const override { return master_; }
    // A peer opened the slave while no other program had it open. What was written while nobody
    // was there is dropped then, as a cable with nothing at its end would have lost it.
    bool reattached() override;

    static constexpr double kWriteLimit = 0.2;

private:
    int com_;
    int master_ = -1;
    int slave_ = -1;
    int watch_ = -1;  // inotify descriptor watching the slave's opens and closes (-1: none)
    int peers_ = 0;   // other programs holding the slave open
    std::string slave_name_;
};

}  // namespace qeva
