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

// One non-blocking connect attempt to one address; returns the socket or -1 with errno set.
int connect_one(const addrinfo* ai, double limit) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) return -1;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    if (errno != EINPROGRESS) {
        int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    double deadline = monotonic_seconds() + limit;
    while (true) {
        double left = deadline - monotonic_seconds();
        if (left <= 0) {
            ::close(fd);
            errno = ETIMEDOUT;
            return -1;
        }
        pollfd pf{fd, POLLOUT, 0};
        int r = ::poll(&pf, 1, std::max(1, static_cast<int>(left * 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        int err = 0;
        socklen_t len = sizeof err;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err == 0) return fd;
        ::close(fd);
        errno = err;
        return -1;
    }
}

}  // namespace

bool split_host_port(const std::string& text, std::string& host, std::string& port) {
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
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
    for (addrinfo* ai = list; ai && fd_ < 0; ai = ai->ai_next) {
        fd_ = connect_one(ai, limit);
        if (fd_ < 0) err = errno;
    }
    freeaddrinfo(list);
    if (fd_ < 0) raise(ErrorCode::DeviceIO, port_error_text(com, name_, std::strerror(err)));
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

TcpPort::~TcpPort() {
    if (fd_ >= 0) ::close(fd_);
}

void TcpPort::gone(const std::string& what) {
    gone_ = true;
    raise(ErrorCode::DeviceIO, port_error_text(com_, name_, what));
}

int TcpPort::waiting() {
    if (gone_) return 0;
    int n = fd_waiting(fd_);
    if (n > 0) return n;
    // Nothing buffered: a readable socket now means the peer closed or reset the connection.
    pollfd pf{fd_, POLLIN, 0};
    if (::poll(&pf, 1, 0) > 0) {
        char c;
        ssize_t r = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        if (r == 0 || (r < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            gone_ = true;
        else if (r > 0)
            return 1;
    }
    return 0;
}

std::string TcpPort::read(int n) {
    if (gone_) gone("connection closed");
    FdRead r = fd_read(fd_, n, true);
    if (r.eof) gone("connection closed");
    if (r.error) gone(std::string("read: ") + std::strerror(r.error));
    return r.bytes;
}

void TcpPort::write(std::string_view bytes) {
    if (gone_) gone("connection closed");
    int err = fd_write(fd_, bytes, kWriteLimit, true);
    if (err == ETIMEDOUT)
        raise(ErrorCode::DeviceIO, port_error_text(com_, name_, "write timed out"));
    if (err) gone(std::string("write: ") + std::strerror(err));
}

int TcpPort::modem_control() {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, name_, "no modem-control lines"));
}

void TcpPort::set_modem_control(int) {
    raise(ErrorCode::IllegalFunctionCall, port_error_text(com_, name_, "no modem-control lines"));
}

}  // namespace qeva
