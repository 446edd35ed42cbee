// The GPS on the sensor port through gpsd ("gpsd", "gpsd:HOST" or "gpsd:HOST:PORT"), which
// shares the machine's receiver with every other program: a TCP client that asks gpsd for its
// NMEA stream and hands the station the sentences exactly as a receiver on a serial line sends
// them, dropping gpsd's JSON reports.
//   ?WATCH={"enable":true,"nmea":true};
#pragma once
#include <string>
#include <string_view>

#include "platform/serial_port.h"

namespace qeva {

constexpr const char* kGpsdDefaultPort = "2947";

// gpsd's output turned into receiver output: each whole line starting with "$" handed on with
// CR LF; JSON reports, other lines, over-long lines and a line cut off by a lost connection
// never reach the station.
class GpsdStream {
public:
    static constexpr int kMaxLine = 512;      // longer is no sentence
    static constexpr int kMaxWaiting = 8192;  // sentences nobody reads: the oldest go

    void feed(std::string_view bytes);
    // Sentences ready to be read, oldest first.
    std::string& ready() { return ready_; }
    // Forgets the line in progress (the connection it came on is gone).
    void cut() { line_.clear(), overlong_ = false; }

private:
    std::string line_;
    bool overlong_ = false;
    std::string ready_;
};

// "gpsd:HOST:PORT" and its short forms into host and port; false when the text is no gpsd form.
bool parse_gpsd_device(const std::string& device, std::string& host, std::string& port);

class GpsdPort : public SerialPort {
public:
    // Starts connecting without waiting; throws QevaError DeviceIO when the address cannot be
    // resolved or the connection is refused at once. A refusal that comes later, or a gpsd that
    // goes away, makes the port gone.
    GpsdPort(int com, const std::string& host, const std::string& port);
    ~GpsdPort() override;
    GpsdPort(const GpsdPort&) = delete;
    GpsdPort& operator=(const GpsdPort&) = delete;

    int waiting() override;
    std::string read(int n) override;
    // NMEA output, the 600-baud toggle and the modem lines mean nothing to gpsd: accepted and
    // dropped; the modem lines read as DTR and RTS up.
    void write(std::string_view bytes) override;
    int modem_control() override { return kModemDtr | kModemRts; }
    void set_modem_control(int) override {}
    int poll_fd() const override { return gone_ ? -1 : fd_; }
    bool is_gone() const override { return gone_; }
    // "COM2: gpsd:localhost:2947: connection closed" once gone.
    std::string failure() const override;
    bool connected() const { return connected_; }

    static constexpr double kConnectLimit = 5.0;  // seconds for gpsd to take the connection

private:
    // Finishes the connect, sends the watch request, and takes what gpsd has sent.
    void pump();
    void lose(const std::string& why);
    int com_;
    std::string name_;
    int fd_ = -1;
    bool connected_ = false;
    bool gone_ = false;
    std::string why_;  // what ended the connection
    double connect_started_ = 0;
    GpsdStream stream_;
};

}  // namespace qeva
