/*
 * Connects to gpsd over TCP and turns its mixed output into a plain stream of sentences for the
 * station. The constructor starts a non-blocking connect; waiting() and read() both call pump(),
 * which finishes that connect, sends the watch request and feeds received bytes to GpsdStream. The
 * station then takes its bytes from the stream's ready buffer. Once lose() has marked the port
 * gone it stays gone: pump() does nothing, waiting() gives 0 and read() raises the stored reason.
 */
#include "platform/gpsd_port.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fd_io.h"
#include "platform/real_clock.h"
#include "platform/tcp_port.h"
#include "util/errors.h"
#include "util/text.h"

namespace qeva {

namespace {

constexpr std::string_view kWatch = "?WATCH={\"enable\":true,\"nmea\":true};\n";
constexpr int kReadChunk = 4096;
constexpr int kMaxReadPerPump = 65536;  // a flooding server cannot hold the loop

}  // namespace

// A line may arrive split over several calls, so the unfinished part stays in line_ between them.
// An over-long line is skipped up to its LF, and only that LF clears the flag.
void GpsdStream::feed(std::string_view bytes) {
    for (char c : bytes) {
        if (c != '\n') {
            if (overlong_) continue;
            // The CR counts towards the limit: 512 characters before the LF still pass, a 513th
            // drops the line.
            if (length(line_) >= kMaxLine) {
                overlong_ = true;
                line_.clear();
                continue;
            }
            line_ += c;
            continue;
        }
        if (!overlong_ && !line_.empty() && line_.back() == '\r') line_.pop_back();
        if (!overlong_ && at(line_, 1) == '$') ready_.append(line_).append("\r\n");
        line_.clear();
        overlong_ = false;
    }
    if (length(ready_) > kMaxWaiting) {
        // Keep the newest sentences, starting at a line start.
        size_t cut = ready_.size() - static_cast<size_t>(kMaxWaiting);
        cut = ready_.find("\r\n", cut);
        ready_.erase(0, cut == std::string::npos ? ready_.size() : cut + 2);
    }
}

// Host and port are overwritten even when the result is false, so use them only after true.
bool parse_gpsd_device(const std::string& device, std::string& host, std::string& port) {
    host = "localhost";
    port = kGpsdDefaultPort;
    if (device == "gpsd") return true;
    if (left(device, 5) != "gpsd:") return false;
    const std::string rest = mid(device, 6);
    if (at(rest, 1) == '[') {  // "[::1]" or "[::1]:2947"
        const int close = instr(rest, "]");
        if (close == 0) return false;
        // Positions count from 1: in "[::1]:2947" the bracket closes at 5, so the host is the 3
        // characters from 2 and the port starts at 7.
        host = mid(rest, 2, close - 2);
        if (close < length(rest)) {
            if (at(rest, close + 1) != ':') return false;
            port = mid(rest, close + 2);
        }
    } else {
        const int colon = instr(rest, ":");
        // A second colon means a bare IPv6 address: "::1" is all host and keeps the default port,
        // while "box:2948" splits at its single colon.
        if (colon == 0 || instr(colon + 1, rest, ":") > 0) {
            host = rest;  // a host name, or an IPv6 address without a port
        } else {
            host = left(rest, colon - 1);
            port = mid(rest, colon + 1);
        }
    }
    return !host.empty() && !port.empty();
}

GpsdPort::GpsdPort(int com, const std::string& host, const std::string& port)
    : com_(com), name_("gpsd:" + host + ":" + port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    if (rc != 0) raise(ErrorCode::DeviceIO, port_error_text(com, name_, gai_strerror(rc)));
    int err = ECONNREFUSED;
    // The first address that connects or is still in progress ends the search; later ones are
    // tried only after an immediate failure.
    for (addrinfo* ai = list; ai && fd_ < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                ai->ai_protocol);
        if (fd < 0) {
            err = errno;
            continue;
        }
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) {
            fd_ = fd;
            connected_ = true;
        } else if (errno == EINPROGRESS) {
            fd_ = fd;
        } else {
            err = errno;
            ::close(fd);
        }
    }
    freeaddrinfo(list);
    if (fd_ < 0) raise(ErrorCode::DeviceIO, port_error_text(com, name_, std::strerror(err)));
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    connect_started_ = monotonic_seconds();
    // The destructor does not run when a constructor throws, so the socket is closed here before
    // raising.
    if (connected_ && fd_write(fd_, kWatch, 0.5, true) != 0) {
        ::close(fd_);
        raise(ErrorCode::DeviceIO, port_error_text(com, name_, "gpsd took no watch request"));
    }
}

GpsdPort::~GpsdPort() {
    if (fd_ >= 0) ::close(fd_);
}

// Unread sentences are discarded as well. The descriptor stays open until the destructor, but
// poll_fd() gives -1 from now on.
void GpsdPort::lose(const std::string& why) {
    why_ = why;
    gone_ = true;
    stream_.cut();
    stream_.ready().clear();
}

void GpsdPort::pump() {
    if (gone_) return;
    if (!connected_) {
        pollfd p{fd_, POLLOUT, 0};
        // A zero timeout only asks whether the connect has ended. The socket turns writable on
        // failure too, so SO_ERROR must be read before it counts as connected.
        if (::poll(&p, 1, 0) <= 0) {
            if (monotonic_seconds() - connect_started_ > kConnectLimit) lose("connect timed out");
            return;
        }
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) return lose(std::strerror(err));
        connected_ = true;
        if (fd_write(fd_, kWatch, 0.5, true) != 0) return lose("gpsd took no watch request");
    }
    for (int total = 0; total < kMaxReadPerPump; total += kReadChunk) {
        FdRead r = fd_read(fd_, kReadChunk, true);
        if (r.eof) return lose("connection closed");
        if (r.error) return lose(std::strerror(r.error));
        if (r.bytes.empty()) return;
        stream_.feed(r.bytes);
        // A short read means the socket is drained for now; a full chunk may have more behind it,
        // up to 16 chunks a call.
        if (length(r.bytes) < kReadChunk) return;
    }
}

std::string GpsdPort::failure() const {
    return gone_ ? port_error_text(com_, name_, why_) : std::string();
}

int GpsdPort::waiting() {
    pump();
    return gone_ ? 0 : length(stream_.ready());
}

std::string GpsdPort::read(int n) {
    pump();
    if (gone_) raise(ErrorCode::DeviceIO, failure());
    std::string& ready = stream_.ready();
    // A negative n is raised to 0 first, since the cast to size_t would make it huge.
    const size_t take = std::min(static_cast<size_t>(std::max(n, 0)), ready.size());
    std::string out = ready.substr(0, take);
    ready.erase(0, take);
    return out;
}

void GpsdPort::write(std::string_view) {}

}  // namespace qeva
