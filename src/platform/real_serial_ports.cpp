/*
 * Turns a COM number into an open port by matching the prefix of its configured device text.
 * Adapters for the simulator, KISS and feed are reached through factories set beforehand, and a
 * missing factory or a malformed text raises an error that names the port and device. Ports belong
 * to their callers: only weak references are kept here, from which poll_fds gathers the
 * descriptors to wait on. Changing a device affects later opens, not ports already open.
 */
#include "platform/real_serial_ports.h"

#include <cstdio>

#include "util/errors.h"
#include "platform/fd_io.h"
#include "platform/gpsd_port.h"
#include "platform/pty_port.h"
#include "platform/tcp_port.h"
#include "platform/termios_port.h"
#include "util/text.h"

namespace qeva {

namespace {

// Guards the index com - 1 into the four devices; each public method that takes a COM number calls
// it first.
void check_com(int com) {
    if (com < 1 || com > 4)
        raise(ErrorCode::BadFileName, "COM" + std::to_string(com) + ": no such port");
}

}  // namespace

RealSerialPorts::RealSerialPorts()
    : notice_([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }) {
    for (int i = 0; i < 4; ++i) devices_[static_cast<size_t>(i)] = "/dev/ttyS" + std::to_string(i);
}

void RealSerialPorts::set_device(int com, const std::string& device) {
    check_com(com);
    devices_[static_cast<size_t>(com - 1)] = device;
}

const std::string& RealSerialPorts::device(int com) const {
    check_com(com);
    return devices_[static_cast<size_t>(com - 1)];
}

std::shared_ptr<SerialPort> RealSerialPorts::open(int com, const std::string& baud) {
    check_com(com);
    std::shared_ptr<SerialPort> port = open_device(com, devices_[static_cast<size_t>(com - 1)], baud);
    // Entries whose port the callers have released are pruned here, so repeated opens don't grow
    // the list. A failed open throws before this point and leaves it as it was.
    std::erase_if(open_, [](const std::weak_ptr<SerialPort>& w) { return w.expired(); });
    open_.push_back(port);
    return port;
}

std::shared_ptr<SerialPort> RealSerialPorts::open_device(int com, const std::string& dev,
                                                         const std::string& baud) {
    std::shared_ptr<SerialPort> port;
    if (dev.empty()) {
        raise(ErrorCode::DeviceIO, port_error_text(com, "(none)", "no device given"));
    } else if (left(dev, 4) == "tcp:") {
        std::string host, service;
        // mid counts from 1, so position 5 is the first character after the four of "tcp:".
        if (!split_host_port(mid(dev, 5), host, service))
            raise(ErrorCode::DeviceIO, port_error_text(com, dev, "expected tcp:HOST:PORT"));
        port = std::make_shared<TcpPort>(com, host, service);
    } else if (dev == "gpsd" || left(dev, 5) == "gpsd:") {
        std::string host, service;
        if (!parse_gpsd_device(dev, host, service))
            raise(ErrorCode::DeviceIO, port_error_text(com, dev, "expected gpsd, gpsd:HOST or gpsd:HOST:PORT"));
        port = std::make_shared<GpsdPort>(com, host, service);
    } else if (dev == "pty") {
        auto pty = std::make_shared<PtyPort>(com);
        if (notice_) notice_("COM" + std::to_string(com) + " is " + pty->slave_name());
        port = pty;
    } else if (left(dev, 4) == "sim:") {
        if (!sim_) raise(ErrorCode::DeviceIO, port_error_text(com, dev, "no TNC simulator built in"));
        port = sim_(mid(dev, 5), com);
        if (!port) raise(ErrorCode::DeviceIO, port_error_text(com, dev, "simulator did not start"));
    } else if (left(dev, 5) == "kiss:") {
        // A nested kiss: is refused, so the recursion below goes one level deep at most. The inner
        // text opens as if it had been configured itself: kiss:/dev/ttyS0 wraps a TermiosPort on
        // /dev/ttyS0.
        const std::string inner = mid(dev, 6);
        if (inner.empty() || left(inner, 5) == "kiss:" || left(inner, 4) == "sim:" || inner == "pty" ||
            left(inner, 4) == "gpsd")
            raise(ErrorCode::DeviceIO,
                  port_error_text(com, dev, "expected kiss:DEVICE or kiss:tcp:HOST:PORT"));
        if (!kiss_) raise(ErrorCode::DeviceIO, port_error_text(com, dev, "no KISS adapter built in"));
        port = kiss_(open_device(com, inner, baud));
    } else if (left(dev, 5) == "feed:") {
        std::string host, service;
        if (!split_host_port(mid(dev, 6), host, service))
            raise(ErrorCode::DeviceIO, port_error_text(com, dev, "expected feed:HOST:PORT"));
        if (!feed_) raise(ErrorCode::DeviceIO, port_error_text(com, dev, "no feed adapter built in"));
        port = feed_(std::make_shared<TcpPort>(com, host, service), com, dev);
    } else {
        port = std::make_shared<TermiosPort>(com, dev, baud);
    }
    return port;
}

std::vector<int> RealSerialPorts::poll_fds() {
    std::vector<int> fds;
    std::erase_if(open_, [](const std::weak_ptr<SerialPort>& w) { return w.expired(); });
    // lock holds the port alive while its descriptor is read; ports that report a negative
    // descriptor are left out.
    for (const auto& w : open_)
        if (auto p = w.lock())
            if (p->poll_fd() >= 0) fds.push_back(p->poll_fd());
    return fds;
}

}  // namespace qeva
