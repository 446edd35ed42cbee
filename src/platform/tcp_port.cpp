/*
 * Carries the serial-port interface over a non-blocking TCP socket. The constructor starts the
 * connect, and check_connect(), called first by each use, moves it on to connected or gone and
 * then sends the bytes held meanwhile. Failures go through note_gone(), which records the reason;
 * read() and write() also throw it, while waiting() and ready() just report nothing to read or not
 * ready. Gone is final: no method here reconnects.
 */
#include "platform/tcp_port.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "util/errors.h"
#include "platform/fd_io.h"
#include "platform/real_clock.h"

namespace qeva {

namespace {

// Starts a non-blocking connect to one address; returns the socket (connected or with the
// connect in progress) or -1 with errno set.
int start_connect(const addrinfo* ai, bool& in_progress) {
    in_progress = false;
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    // A connect interrupted by a signal goes on in the background just like one in progress.
    if (errno == EINPROGRESS || errno == EINTR) {
        in_progress = true;
        return fd;
    }
    // close() may overwrite errno, and the caller needs the reason the connect failed.
    int err = errno;
    ::close(fd);
    errno = err;
    return -1;
}

}  // namespace

bool split_host_port(const std::string& text, std::string& host, std::string& port) {
    // The last colon is the separator, since an IPv6 host has colons of its own: "[::1]:8001"
    // gives "::1" and "8001".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // Brackets with nothing between them, as in "[]:23", leave an empty host and are refused here.
    return !host.empty();
}

TcpPort::TcpPort(int com, const std::string& host, const std::string& port, double limit)
    : com_(com), name_("tcp:" + host + ":" + port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &list);
    if (rc != 0) raise(ErrorCode::DeviceIO, port_error_text(com, name_, gai_strerror(rc)));
    int err = ECONNREFUSED;
    // Only the first address that takes a connect is tried: waiting on one after another would
    // need the loop to wait, and the retry of the port tries again anyway.
    for (addrinfo* ai = list; ai && fd_ < 0; ai = ai->ai_next) {
        fd_ = start_connect(ai, connecting_);
        if (fd_ < 0) err = errno;
    }
    freeaddrinfo(list);
    if (fd_ < 0) raise(ErrorCode::DeviceIO, port_error_text(com, name_, errno_text(err)));
    connect_deadline_ = monotonic_seconds() + limit;
    int one = 1;
    // Small writes go out at once instead of waiting to be joined with later ones. The result is
    // ignored because the port works without the option, only with more delay.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpPort::~TcpPort() {
    if (fd_ >= 0) ::close(fd_);
}

void TcpPort::note_gone(const std::string& what) {
    // The first reason is kept; later errors on a dead port would hide the real cause. The
    // descriptor stays open until the destructor.
    if (gone_) return;
    gone_ = true;
    connecting_ = false;
    held_.clear();
    failure_ = port_error_text(com_, name_, what);
}

void TcpPort::gone(const std::string& what) {
    note_gone(what);
    raise(ErrorCode::DeviceIO, failure_);
}

bool TcpPort::check_connect() {
    if (gone_) return false;
    if (!connecting_) return true;
    pollfd pf{fd_, POLLOUT, 0};
    // A zero timeout makes this a glance, not a wait. No answer yet, or a failed poll, counts as
    // still connecting until the deadline.
    int r = ::poll(&pf, 1, 0);
    if (r <= 0) {
        if (monotonic_seconds() >= connect_deadline_) note_gone("connect: " + errno_text(ETIMEDOUT));
        return false;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // A writable socket means only that the connect has ended; SO_ERROR tells whether it
    // succeeded.
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        note_gone("connect: " + errno_text(err));
        return false;
    }
    connecting_ = false;
    if (!held_.empty()) {
        std::string bytes;
        // Held bytes go out before any newer ones, because write() comes through here first. An
        // error is noted, not thrown, since waiting() must not throw.
        bytes.swap(held_);
        int werr = fd_write(fd_, bytes, kWriteLimit, true);
        if (werr) note_gone("write: " + errno_text(werr));
    }
    return !gone_;
}

int TcpPort::waiting() {
    if (!check_connect()) return 0;
    int n = fd_waiting(fd_);
    if (n > 0) return n;
    // Nothing buffered: a readable socket now means the peer closed or reset the connection.
    pollfd pf{fd_, POLLIN, 0};
    if (::poll(&pf, 1, 0) > 0) {
        char c;
        // MSG_PEEK leaves the byte in the socket for read(); a result of 0 is the peer's orderly
        // close.
        ssize_t r = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (r == 0) note_gone("connection closed");
        else if (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            note_gone("read: " + errno_text(errno));
        else if (r > 0)
            return 1;
    }
    return 0;
}

std::string TcpPort::read(int n) {
    if (gone_) gone("connection closed");
    if (!check_connect()) {
        if (gone_) raise(ErrorCode::DeviceIO, failure_);
        // An empty result here means still connecting, not an error.
        return {};
    }
    FdRead r = fd_read(fd_, n, true);
    if (r.eof) gone("connection closed");
    if (r.error) gone("read: " + errno_text(r.error));
    return r.bytes;
}

void TcpPort::write(std::string_view bytes) {
    if (gone_) raise(ErrorCode::DeviceIO, failure_);
    if (!check_connect()) {
        if (gone_) raise(ErrorCode::DeviceIO, failure_);
        // A write is held whole or dropped whole, never split: with 65000 bytes held, 1000 more
        // would pass 65536 and are dropped, while a later 500 still fit.
        if (held_.size() + bytes.size() <= kMaxHeld) held_.append(bytes);
        return;
    }
    int err = fd_write(fd_, bytes, kWriteLimit, true);
    if (err) gone("write: " + errno_text(err));
}

int TcpPort::modem_control() {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, name_, "no modem-control lines"));
}

void TcpPort::set_modem_control(int) {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, name_, "no modem-control lines"));
}

}  // namespace qeva
