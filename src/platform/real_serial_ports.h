// COM1..COM4 on Linux: each COM number names a device text (a device path, "tcp:HOST:PORT",
// "gpsd[:HOST[:PORT]]", "pty", "sim:FILE", "kiss:" before a device path or "tcp:HOST:PORT",
// or "feed:HOST:PORT"), and opening dispatches on it.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace qeva {

class RealSerialPorts : public SerialPorts {
public:
    // Makes the TNC simulator port for "sim:FILE" (the simulator lives outside the platform).
    using SimFactory = std::function<std::shared_ptr<SerialPort>(const std::string& file, int com)>;

    // Wraps the port to a KISS modem ("kiss:DEV") in the text-TNC adapter (which lives outside
    // the platform too).
    using KissFactory = std::function<std::shared_ptr<SerialPort>(std::shared_ptr<SerialPort>)>;

    // Puts the feed adapter (outside the platform too) in front of the TCP link to a feed
    // server ("feed:HOST:PORT"); throws QevaError DeviceIO naming what it lacks.
    using FeedFactory = std::function<std::shared_ptr<SerialPort>(std::shared_ptr<SerialPort>,
                                                                  int com, const std::string& device)>;

    RealSerialPorts();  // COMn is /dev/ttyS(n-1)
    // --comN DEV. Throws QevaError BadFileName for a COM number outside 1..4.
    void set_device(int com, const std::string& device);
    const std::string& device(int com) const;
    void set_sim_factory(SimFactory factory) { sim_ = std::move(factory); }
    void set_kiss_factory(KissFactory factory) { kiss_ = std::move(factory); }
    void set_feed_factory(FeedFactory factory) { feed_ = std::move(factory); }
    // Where the name of a new pseudo-terminal is announced ("COM1 is /dev/pts/3"); stderr by
    // default.
    void set_notice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

    // Throws QevaError DeviceIO with a message naming the port and device when it cannot be opened.
    std::shared_ptr<SerialPort> open(int com, const std::string& baud) override;
    // Descriptors of the ports opened here that are still in use, for the idle wait.
    std::vector<int> poll_fds();

private:
    std::shared_ptr<SerialPort> open_device(int com, const std::string& dev, const std::string& baud);
    std::array<std::string, 4> devices_;
    SimFactory sim_;
    KissFactory kiss_;
    FeedFactory feed_;
    std::function<void(const std::string&)> notice_;
    std::vector<std::weak_ptr<SerialPort>> open_;
};

}  // namespace qeva
