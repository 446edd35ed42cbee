// A serial port as the station sees it: bytes waiting, read, write, and the UART modem-control
// bits (bit 0 DTR, bit 1 RTS). Implementations: termios device, TCP client, pseudo-terminal,
// the TNC simulator, and a scripted fake for tests.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace qeva {

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Bytes that can be read now without waiting. Never throws; a gone device has none.
    virtual int waiting() = 0;
    // Reads at most n bytes that are waiting; never blocks. A gone device throws QevaError DeviceIO.
    virtual std::string read(int n) = 0;
    // Writes all bytes; never blocks for long. A gone device throws QevaError DeviceIO.
    virtual void write(std::string_view bytes) = 0;
    // Modem-control register: bit 0 DTR, bit 1 RTS. Throws QevaError IllegalFunctionCall where unsupported.
    virtual int modem_control() = 0;
    virtual void set_modem_control(int bits) = 0;
    // A file descriptor to poll() for input, or -1.
    virtual int poll_fd() const { return -1; }
    // True once the device has gone away (hang-up, closed connection, unplugged adapter, a
    // failed waiting count, read or write). The port is then of no more use: close and reopen.
    virtual bool is_gone() const { return false; }
    // Why the port went away ("COM1: /dev/ttyUSB0: waiting count: I/O error"); "" while it works.
    virtual std::string failure() const { return {}; }
    // False while the port is still being connected (a TCP connect in progress): it can be
    // written (the bytes wait) but nothing arrives yet. A TNC is set up once it is ready. Looks
    // at the connect without waiting; a connect that failed leaves the port gone.
    virtual bool ready() { return true; }
    // True once each time a program opened the far end anew after none had it open (a
    // pseudo-terminal's peer that closed and opened it again): whatever TNC is there now has
    // not been set up. Looks without waiting.
    virtual bool reattached() { return false; }
    // Something short the port has to tell the operator once ("receive-only": it sends nothing),
    // "" when there is nothing new; taking it clears it.
    virtual std::string take_notice() { return {}; }
};

constexpr int kModemDtr = 1;
constexpr int kModemRts = 2;

// Opens COM1..COM4. A port that cannot be opened throws QevaError (57 device, 64 bad name).
// Ports are shared: the station's TNC state keeps one, the harness may keep another.
class SerialPorts {
public:
    virtual ~SerialPorts() = default;
    // com is 1..4; baud is the baud text such as "9600".
    virtual std::shared_ptr<SerialPort> open(int com, const std::string& baud) = 0;
};

}  // namespace qeva
